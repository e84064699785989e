#include "save/replacement_file.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "save/interrupt_cleanup.h"

namespace kestrin {

namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kNamingStackSize = 64 * 1024;

// ".kestrin-" and 16 hex digits and ".tmp": 29 bytes, whatever the target's name.
std::string ShortName() {
    std::random_device entropy;
    const unsigned long long value = (static_cast<unsigned long long>(entropy()) << 32) |
                                     static_cast<unsigned long long>(entropy());
    char name[32];
    std::snprintf(name, sizeof name, ".kestrin-%016llx.tmp", value);
    return name;
}

// The open file's name under /proc, through which a saver without CAP_DAC_READ_SEARCH links it.
std::string ProcPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// The errors of O_TMPFILE on a file system, or a kernel before 3.11, that has no unnamed files.
bool UnnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR;
}

// What the naming step needs, prepared beforehand: the step may run in a child process that
// must call nothing but system calls.
struct NamingJob {
    int fd;
    int folderFd;
    const char* procPath;   // /proc/self/fd/N of fd, for a saver without CAP_DAC_READ_SEARCH
    const char* shortName;  // the name the unnamed file takes for the moment of the rename
    const char* name;
};

// Links the unnamed file at the short name and renames it over the name. 0 or an errno. Raw
// system calls only: this runs in a child that shares the saver's memory.
[[gnu::no_sanitize("address", "undefined")]] int LinkAndRename(const NamingJob& job) {
    if (::syscall(SYS_linkat, job.fd, "", job.folderFd, job.shortName, AT_EMPTY_PATH) != 0 &&
        ::syscall(SYS_linkat, AT_FDCWD, job.procPath, job.folderFd, job.shortName,
                  AT_SYMLINK_FOLLOW) != 0) {
        return errno;
    }
    if (::syscall(SYS_renameat2, job.folderFd, job.shortName, job.folderFd, job.name, 0) != 0) {
        const int error = errno;
        ::syscall(SYS_unlinkat, job.folderFd, job.shortName, 0);
        return error;
    }
    return 0;
}

[[gnu::no_sanitize("address", "undefined")]] int LinkAndRenameInChild(void* job) {
    ::syscall(SYS_exit_group, LinkAndRename(*static_cast<const NamingJob*>(job)));
    return 0;
}

// Runs LinkAndRename in a child process that shares the saver's memory and starts with every
// signal held back, while the saver waits: a kill of the saver between the link and the rename
// cannot stop the child, so the short name never stays behind. Without a child (no process
// can be made), the two calls run here.
int LinkAndRenameOutOfReach(const NamingJob& job) {
    void* const stack = ::mmap(nullptr, kNamingStackSize, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) {
        return LinkAndRename(job);
    }
    sigset_t all;
    sigset_t saved;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &saved);
    // No exit signal: a program that ignores SIGCHLD would have the child reaped before the
    // wait, and one that handles it would see a child it never made.
    const pid_t child = ::clone(LinkAndRenameInChild, static_cast<char*>(stack) + kNamingStackSize,
                                CLONE_VM | CLONE_VFORK, const_cast<NamingJob*>(&job));
    ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    int result = 0;
    if (child < 0) {
        result = LinkAndRename(job);
    } else {
        int status = 0;
        pid_t waited = 0;
        do {
            waited = ::waitpid(child, &status, __WALL);
        } while (waited < 0 && errno == EINTR);
        result = waited < 0 ? ECHILD : !WIFEXITED(status) ? EINTR : WEXITSTATUS(status);
    }
    ::munmap(stack, kNamingStackSize);
    return result;
}

}  // namespace

ReplacementFile::ReplacementFile(int folderFd, mode_t mode) : folderFd_(folderFd) {
    fd_ = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ >= 0) {
        return;
    }
    if (!UnnamedFilesUnsupported(errno)) {
        error_ = errno;
        return;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = ShortName();
        const InterruptsHeld held;
        const TemporaryCreation creation;
        fd_ = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            shortName_ = name;
            removal_.emplace(folderFd, name);
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error_ = errno;
}

ReplacementFile::~ReplacementFile() {
    if (fd_ < 0) {
        return;
    }
    ::close(fd_);
    if (!shortName_.empty() && !named_) {
        ::unlinkat(folderFd_, shortName_.c_str(), 0);
    }
}

bool ReplacementFile::LinkAsNew(const std::string& name) {
    if (!shortName_.empty()) {
        return Replace(name);
    }
    named_ = ::linkat(fd_, "", folderFd_, name.c_str(), AT_EMPTY_PATH) == 0 ||
             (errno != EEXIST && ::linkat(AT_FDCWD, ProcPath(fd_).c_str(), folderFd_, name.c_str(),
                                          AT_SYMLINK_FOLLOW) == 0);
    return named_;
}

bool ReplacementFile::Replace(const std::string& name) {
    if (!shortName_.empty()) {
        named_ = ::renameat(folderFd_, shortName_.c_str(), folderFd_, name.c_str()) == 0;
        if (named_) {
            removal_.reset();
        }
        return named_;
    }
    const std::string procPath = ProcPath(fd_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string shortName = ShortName();
        const int error = LinkAndRenameOutOfReach(
            NamingJob{fd_, folderFd_, procPath.c_str(), shortName.c_str(), name.c_str()});
        if (error != EEXIST) {
            errno = error;
            named_ = error == 0;
            return named_;
        }
    }
    errno = EEXIST;
    return false;
}

}  // namespace kestrin
