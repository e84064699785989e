// Saves interrupted by signals, in a real separate process killed part-way: what stays in the
// folder is the former file or the complete new one, and nothing else.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/temp_folder.h"

// Passed to posix_spawn so each child gets the test process's environment.
extern char** environ;

namespace kestrin {
namespace {

using testing::ReadAll;
using testing::TempFolder;
using testing::WriteText;

constexpr int kKills = 200;
// Must match the size the saving loop writes, or no file read back could equal the expected bytes
// and the saved count would stay at zero.
constexpr std::size_t kFileSize = 480054;

// One row of the parameter table: which signal is sent, whether each save creates or replaces the
// file, and whether unnamed temporaries are available.
struct Interruption {
    const char* name;
    int signalNumber;
    bool create;        // each save creates the file; otherwise it replaces one
    bool unnamedFiles;  // the file system offers O_TMPFILE
};

// What the saving loop writes.
std::vector<std::uint8_t> SavedBytes() {
    // Byte for byte the same content as the saving loop builds, so a file read back can be told
    // complete, former or cut short.
    std::vector<std::uint8_t> bytes(kFileSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 253);
    }
    return bytes;
}

// Lets gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const Interruption& c, std::ostream* out) {
    *out << c.name;
}

// Starts the saving loop on path and returns its process once its first save is done.
pid_t StartSaving(const std::string& path, const Interruption& c) {
    // The child's standard output becomes the write end of this pipe, and the saving loop writes
    // one byte there after its first save, so the read below blocks until that save is done.
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    // The signals under test keep their default action, whatever the test runner's are.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // SIGINT and SIGTERM are reset to their default action and nothing is blocked in the child.
    // SIGKILL needs neither, since it can be neither caught nor blocked.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> arguments{KESTRIN_SAVE_LOOP_PATH};
    if (c.create) {
        arguments.emplace_back("--create");
    }
    // Without unnamed files the loop also opts in to removing its named temporaries on SIGINT and
    // SIGTERM.
    if (!c.unnamedFiles) {
        arguments.emplace_back("--no-unnamed-files");
        arguments.emplace_back("--remove-on-interrupt");
    }
    arguments.push_back(path);
    // The pointers point into the strings of arguments, which must stay alive until posix_spawn
    // has run.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int failed = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ready[1]);
    char byte = 0;
    // Started only when the spawn succeeded and the ready byte arrived.
    const bool started = failed == 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return started ? child : -1;
}

// Waits for the process and for any process it left running (the test is their reaper); true
// when the process ended by signalNumber, not by an error of its own.
bool ReapEverything(pid_t child, int signalNumber) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // Any exit, with whatever code, counts as not killed. Only termination by exactly signalNumber
    // counts as killed.
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == signalNumber;
    int orphan = 0;
    // Since the test is a subreaper, orphaned descendants become its children. The loop waits for
    // each of them, retries on EINTR, and stops when waitpid fails with any other error, typically
    // when no children are left.
    while (::waitpid(-1, &orphan, __WALL) > 0 || errno == EINTR) {
    }
    return killed;
}

class SaveInterruption : public ::testing::TestWithParam<Interruption> {};

TEST_P(SaveInterruption, LeavesTheFormerOrTheNewFileAndNoTemporary) {
    const Interruption& c = GetParam();
    // Without this, processes left running by a killed child would be reparented elsewhere, and
    // ReapEverything could not wait for them before the folder is checked.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    TempFolder folder;
    const std::string path = folder.File("stimulus.bmp");
    // A fixed seed gives the same sequence of delays on every run.
    std::mt19937 random(12345);
    // The delay after the first save spreads the kill over different points of the later saves.
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);
    const std::vector<std::uint8_t> expected = SavedBytes();
    const std::vector<std::uint8_t> former{'f', 'o', 'r', 'm', 'e', 'r'};
    int leftovers = 0;
    int partial = 0;
    int saved = 0;
    int ended = 0;  // by an error of the saving loop, not by the signal
    for (int kill = 0; kill < kKills; ++kill) {
        // Reset each round, so that a six-byte file with this content means the save was not
        // replaced.
        WriteText(path, "former");
        const pid_t child = StartSaving(path, c);
        ASSERT_GT(child, 0) << "the saving loop did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, c.signalNumber);
        ended += ReapEverything(child, c.signalNumber) ? 0 : 1;
        // Any entry besides the target is a leftover temporary. It is removed so that it is not
        // counted again in the next round.
        for (const std::string& entry : folder.Entries()) {
            if (entry != "stimulus.bmp") {
                ++leftovers;
                std::filesystem::remove(folder.File(entry));
            }
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // A file that cannot be opened reads as no bytes.
        const std::vector<std::uint8_t> bytes = fd >= 0 ? ReadAll(fd) : std::vector<std::uint8_t>{};
        if (fd >= 0) {
            ::close(fd);
        }
        const bool complete = bytes == expected;
        saved += complete ? 1 : 0;
        // With create, the loop unlinks before every save, so a kill between the unlink and the
        // rename may leave no file at all, which is accepted. Any other content, such as only the
        // first 14 bytes, counts as cut short.
        partial += complete || bytes == former || (c.create && fd < 0) ? 0 : 1;
    }
    EXPECT_EQ(leftovers, 0) << "temporary files left after " << kKills << " kills";
    EXPECT_EQ(partial, 0) << "files cut short";
    EXPECT_EQ(ended, 0) << "saves that failed by themselves";
    // Guards against every kill having landed where only the former content could be seen.
    EXPECT_GT(saved, 0) << "no kill came after a complete save";
}

// The named rows leave out SIGKILL, because a process killed that way runs no handler that could
// remove its named temporary.
INSTANTIATE_TEST_SUITE_P(
    , SaveInterruption,
    ::testing::Values(Interruption{"ReplacingKill", SIGKILL, false, true},
                      Interruption{"ReplacingTerm", SIGTERM, false, true},
                      Interruption{"ReplacingInt", SIGINT, false, true},
                      Interruption{"CreatingKill", SIGKILL, true, true},
                      Interruption{"CreatingTerm", SIGTERM, true, true},
                      Interruption{"CreatingInt", SIGINT, true, true},
                      Interruption{"NamedReplacingTerm", SIGTERM, false, false},
                      Interruption{"NamedReplacingInt", SIGINT, false, false},
                      Interruption{"NamedCreatingTerm", SIGTERM, true, false},
                      Interruption{"NamedCreatingInt", SIGINT, true, false}),
    [](const ::testing::TestParamInfo<Interruption>& row) { return std::string(row.param.name); });

// A set run of kestrin-render on a file system without unnamed files, killed part-way by
// SIGTERM or SIGINT: whatever the number of jobs, no temporary stays behind.
struct SetInterruption {
    const char* name;
    int signalNumber;
    // Passed verbatim as the argument of --jobs.
    const char* jobs;
};

void PrintTo(const SetInterruption& c, std::ostream* out) {
    *out << c.name;
}

// Far fewer rounds than the save loop, since each round is a whole renderer run.
constexpr int kSetKills = 12;

pid_t StartSet(const std::string& dir, const SetInterruption& c) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Only the signal under test is reset to its default action in the child.
    sigaddset(&defaults, c.signalNumber);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The spawned program is the first path. The renderer path and its options follow as that
    // program's own arguments.
    std::vector<std::string> arguments{KESTRIN_WITHOUT_UNNAMED_FILES_PATH,
                                       KESTRIN_RENDER_PATH,
                                       "--set",
                                       dir,
                                       "--quiet",
                                       "--jobs",
                                       c.jobs,
                                       "FigureKind=0..3",
                                       "FinAngle=1..250"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    // No file actions are given, so the child shares the test's standard output and standard
    // error.
    const int failed = posix_spawn(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? child : -1;
}

bool HasEntries(const std::string& dir) {
    // The error_code overload turns a missing folder into an empty iterator instead of an
    // exception, so the call answers false.
    std::error_code absent;
    return std::filesystem::directory_iterator(dir, absent) !=
           std::filesystem::directory_iterator();
}

class SetRunInterruption : public ::testing::TestWithParam<SetInterruption> {};

TEST_P(SetRunInterruption, LeavesNoTemporaryWithoutUnnamedFiles) {
    const SetInterruption& c = GetParam();
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    TempFolder folder;
    const std::string dir = folder.File("set");
    std::mt19937 random(777);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int leftovers = 0;
    int killed = 0;
    for (int kill = 0; kill < kSetKills; ++kill) {
        // The folder is removed first, so the wait below sees only this run's entries.
        std::filesystem::remove_all(dir);
        const pid_t child = StartSet(dir, c);
        ASSERT_GT(child, 0) << "the renderer did not start";
        // Started writing: the folder holds its first file, or a temporary.
        int status = 0;
        // Polls every 200 microseconds until an entry appears or the child has already exited. If
        // waitpid reaps the child here, the later waitpid in ReapEverything fails, status stays 0,
        // and that run does not count as killed.
        while (!HasEntries(dir) && ::waitpid(child, &status, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, c.signalNumber);
        killed += ReapEverything(child, c.signalNumber) ? 1 : 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // The renderer's temporaries are recognised by their ".kestrin-" name prefix. Finished
            // pictures are not counted.
            leftovers += entry.path().filename().string().starts_with(".kestrin-") ? 1 : 0;
        }
    }
    EXPECT_EQ(leftovers, 0) << "temporary files left after " << kSetKills << " kills";
    // Guards against every run having finished or failed before its signal arrived, which would
    // leave the leftover count proving nothing.
    EXPECT_GT(killed, 0) << "no run was killed part-way";
}

// Job counts from 1 to 64, so a signal can land while many writers have temporaries open at once.
INSTANTIATE_TEST_SUITE_P(, SetRunInterruption,
                         ::testing::Values(SetInterruption{"Term1", SIGTERM, "1"},
                                           SetInterruption{"Int2", SIGINT, "2"},
                                           SetInterruption{"Term16", SIGTERM, "16"},
                                           SetInterruption{"Int16", SIGINT, "16"},
                                           SetInterruption{"Term64", SIGTERM, "64"},
                                           SetInterruption{"Int64", SIGINT, "64"}),
                         [](const ::testing::TestParamInfo<SetInterruption>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace kestrin
