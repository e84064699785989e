// kestrin_save_loop: saves one BMP-sized file over and over until it is killed, for the tests
// that count what interrupted saves leave behind.
//
//   kestrin_save_loop [--create] [--no-unnamed-files] [--remove-on-interrupt] PATH
//
// --create removes the file before each save, so every save creates it; otherwise each save
// replaces it. --no-unnamed-files makes O_TMPFILE fail as on a file system without it.
// --remove-on-interrupt opts in to the removal of temporaries on SIGINT, SIGTERM and SIGHUP, as
// kestrin-render does. Writes one byte to standard output once the first save is done.

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "file_save.h"
#include "interrupt_cleanup.h"

namespace {

// A seccomp filter that answers EOPNOTSUPP to openat with O_TMPFILE, as a file system without
// unnamed files does. The flags are the low half of the third argument (little-endian).
bool RefuseUnnamedFiles() {
    const unsigned int tmpfileBit = O_TMPFILE & ~O_DIRECTORY;
    std::array<sock_filter, 6> program{{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(__u64)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    }};
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool create = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--create") {
            create = true;
        } else if (argument == "--no-unnamed-files") {
            if (!RefuseUnnamedFiles()) {
                std::perror("seccomp");
                return 2;
            }
        } else if (argument == "--remove-on-interrupt") {
            kestrin::RemoveTemporariesOnInterrupt();
        } else {
            path = argument;
        }
    }
    std::vector<std::uint8_t> bytes(480054);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 253);
    }
    const std::span<const std::uint8_t> all(bytes);
    const std::array<std::span<const std::uint8_t>, 3> parts{all.first(14), all.subspan(14, 40),
                                                             all.subspan(54)};
    for (bool first = true;; first = false) {
        if (create) {
            ::unlink(path.c_str());
        }
        try {
            kestrin::SaveFile(path, parts, {.syncToDisk = false});
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        if (first && ::write(STDOUT_FILENO, "r", 1) != 1) {
            return 1;
        }
    }
}
