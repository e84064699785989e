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
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "save/file_save.h"
#include "save/interrupt_cleanup.h"
#include "tests/refuse_unnamed_files.h"

int main(int argc, char** argv) {
    bool create = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--create") {
            create = true;
        } else if (argument == "--no-unnamed-files") {
            if (!kestrin::testing::RefuseUnnamedFiles()) {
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
