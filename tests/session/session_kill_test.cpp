// A session killed with SIGKILL part-way and started again with --resume: every answer given
// before the kill is in the file, the session goes on at the next trial in the same order, and
// in the end each planned trial is there exactly once. The session runs in a separate process,
// the program's own code driven through its real window (session_driver).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "experiment/results_reader.h"
#include "experiment/trial_order.h"
#include "tests/temp_folder.h"

extern char** environ;

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// The driver running a session, its standard output read line by line.
class DriverProcess {
  public:
    // errorsPath, when given, receives the standard error.
    explicit DriverProcess(const std::vector<std::string>& sessionArguments,
                           const std::string& errorsPath = {}) {
        std::vector<std::string> arguments{KESTRIN_SESSION_DRIVER, "--"};
        arguments.insert(arguments.end(), sessionArguments.begin(), sessionArguments.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        if (!errorsPath.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        output_ = ::fdopen(pipeFds[0], "r");
    }
    ~DriverProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::fclose(output_);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The next line of output without its line feed; empty at the end.
    std::string NextLine() {
        char line[256];
        if (std::fgets(line, sizeof line, output_) == nullptr) {
            return {};
        }
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }

    // Kills the process with SIGKILL; true when it died of it.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(std::exchange(pid_, -1), &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    int Wait() {
        int status = 0;
        ::waitpid(std::exchange(pid_, -1), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
};

std::string TheResultsFile(const TempFolder& folder) {
    std::vector<std::string> results;
    for (const std::string& name : folder.Entries()) {
        if (name.ends_with(".csv") && !name.ends_with(".summary.csv")) {
            results.push_back(folder.File(name));
        }
    }
    EXPECT_EQ(results.size(), 1U);
    return results.empty() ? std::string() : results.front();
}

TEST(SessionKill, KilledSessionResumesWithNothingLostAndNothingDoubled) {
    TempFolder folder;
    const std::vector<std::string> session{"--participant",        "P01",    "--results",
                                           folder.Path().string(), "--seed", "42",
                                           "--interval",           "0"};
    std::size_t answeredBeforeKill = 0;
    {
        DriverProcess first(session);
        for (std::string line = first.NextLine(); !line.empty(); line = first.NextLine()) {
            answeredBeforeKill = std::stoul(line.substr(line.find(' ') + 1));
            if (answeredBeforeKill == 5) {
                break;
            }
        }
        ASSERT_EQ(answeredBeforeKill, 5U);
        ASSERT_TRUE(first.Kill());
    }
    const std::string path = TheResultsFile(folder);
    const ResultsFile killed = ReadResultsFile(path);
    // Each answer reported was on the disk before the report; the kill may have come after more.
    ASSERT_GE(killed.trials.size(), answeredBeforeKill);
    ASSERT_LT(killed.trials.size(), 32U);

    std::vector<std::string> resumed = session;
    resumed.push_back("--resume");
    DriverProcess second(resumed);
    EXPECT_EQ(second.NextLine(), "answered " + std::to_string(killed.trials.size() + 1));
    while (!second.NextLine().empty()) {
    }
    EXPECT_EQ(second.Wait(), 0);

    EXPECT_EQ(TheResultsFile(folder), path);
    const ResultsFile finished = ReadResultsFile(path);
    ASSERT_EQ(finished.trials.size(), 32U);
    EXPECT_FALSE(finished.tornLineDropped);
    const std::vector<std::size_t> order = TrialOrder(16, 2, 42);
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(finished.trials[i].trial, i + 1);
        EXPECT_EQ(finished.trials[i].condition, order[i] + 1) << "trial " << i + 1;
        // The driver types each trial's own number: a trial shown twice would show here.
        EXPECT_EQ(finished.trials[i].response, std::to_string(i + 1));
        EXPECT_EQ(finished.trials[i].seed, 42U);
    }
    const std::string stem = ResultsStem(path);
    EXPECT_FALSE(ReadText(stem + ".summary.csv").empty());
    EXPECT_FALSE(ReadText(stem + ".png").empty());
}

// --resume with nothing to resume says so on standard error before the first figure, then
// runs a new session to its end.
TEST(SessionKill, ResumeWithNothingToResumeSaysSoAndBeginsANewSession) {
    TempFolder folder;
    const std::string errors = folder.File("stderr");
    DriverProcess driver({"--participant", "P01", "--results", folder.Path().string(), "--interval",
                          "0", "--resume", "--lang", "en"},
                         errors);
    EXPECT_EQ(driver.NextLine(), "answered 1");
    while (!driver.NextLine().empty()) {
    }
    EXPECT_EQ(driver.Wait(), 0);
    EXPECT_NE(ReadText(errors).find(
                  "kestrin-session: No unfinished session of P01 to resume: a new one begins.\n"),
              std::string::npos)
        << ReadText(errors);
    EXPECT_EQ(ReadResultsFile(TheResultsFile(folder)).trials.size(), 32U);
}

}  // namespace
