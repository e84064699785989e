#include "save/interrupt_cleanup.h"

#include <fcntl.h>
#include <sched.h>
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

// More than the most saves at once that any program here makes: kestrin-render's 1,024 jobs
// and its manifest.
std::array<Slot, 2048> slots;

// Set by the handler: from then on no temporary is created. While a thread creates one (with
// the interrupts held back on that thread) it counts itself in creating, and the handler waits
// for the count to fall to 0 so that every temporary there is is marked when it looks.
std::atomic<bool> interrupted{false};
std::atomic<int> creating{0};

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' state");
static_assert(std::atomic<bool>::is_always_lock_free, "the handler sets the flag");

void RemoveAndRaise(int signalNumber) {
    const int savedErrno = errno;
    interrupted.store(true);
    while (creating.load() != 0) {
        ::sched_yield();
    }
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

TemporaryCreation::TemporaryCreation() {
    creating.fetch_add(1);
    if (interrupted.load()) {
        // The process is ending by a signal: it must not leave a new temporary behind, so this
        // thread waits for the end with the interrupts still held back.
        creating.fetch_sub(1);
        for (;;) {
            ::pause();
        }
    }
}

TemporaryCreation::~TemporaryCreation() {
    creating.fetch_sub(1);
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
