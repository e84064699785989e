// kestrin_without_unnamed_files PROGRAM [ARGUMENT ...]: runs the program as on a file system
// without unnamed files (O_TMPFILE fails), for the tests of what a killed set run leaves there.

#include <unistd.h>

#include <cstdio>

#include "tests/refuse_unnamed_files.h"

int main(int argc, char** argv) {
    if (argc < 2 || !kestrin::testing::RefuseUnnamedFiles()) {
        std::perror("kestrin_without_unnamed_files");
        return 127;
    }
    ::execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
