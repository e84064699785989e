#include "interrupt_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace kestrin {

namespace {

constexpr std::array<int, 3> kInterrupts{SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kNameCapacity = 32;

// One temporary that a handler may remove. The state is the only thing shared with the handler
// while it changes: free, being filled, armed.
struct Slot {
    std::atomic<int> state{0};
    int folderFd = -1;
    std::array<char, kNameCapacity> name{};
};

enum : int { kFree = 0, kFilling = 1, kArmed = 2 };

std::array<Slot, 16> slots;

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' state");

void RemoveAndRaise(int signalNumber) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.state.load() == kArmed) {
            ::unlinkat(slot.folderFd, slot.name.data(), 0);
        }
    }
    errno = savedErrno;
    // The handler was installed with SA_RESETHAND and SA_NODEFER: the default action now ends
    // the process with this signal, as if no handler had been there.
    ::raise(signalNumber);
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
    for (const int signalNumber : kInterrupts) {
        struct sigaction current {};
        if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction handler {};
        handler.sa_handler = RemoveAndRaise;
        handler.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
        sigemptyset(&handler.sa_mask);
        ::sigaction(signalNumber, &handler, nullptr);
    }
}

InterruptsHeld::InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signalNumber : kInterrupts) {
        sigaddset(&held, signalNumber);
    }
    ::pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

InterruptsHeld::~InterruptsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

RemovalOnInterrupt::RemovalOnInterrupt(int folderFd, const std::string& name) {
    if (name.size() >= kNameCapacity) {
        return;
    }
    for (std::size_t index = 0; index < slots.size(); ++index) {
        int expected = kFree;
        if (slots[index].state.compare_exchange_strong(expected, kFilling)) {
            slots[index].folderFd = folderFd;
            std::memcpy(slots[index].name.data(), name.c_str(), name.size() + 1);
            slots[index].state.store(kArmed);
            slot_ = static_cast<int>(index);
            return;
        }
    }
}

RemovalOnInterrupt::~RemovalOnInterrupt() {
    if (slot_ >= 0) {
        slots[static_cast<std::size_t>(slot_)].state.store(kFree);
    }
}

}  // namespace kestrin
