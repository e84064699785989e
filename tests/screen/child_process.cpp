/*
 * Starts a program in a forked process with an environment built from the test's own and the given
 * overrides, then polls or ends it. The constructor builds argv and the environment, forks,
 * rewires standard input and error in the child, and execs. Running reaps an ended child with a
 * non-blocking wait. Stop, which the destructor calls, signals and waits. pid_ is -1 whenever no
 * unreaped child is held.
 */
#include "tests/screen/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kestrin::testing {

ChildProcess::ChildProcess(std::vector<std::string> argv,
                           const std::map<std::string, std::string>& environment,
                           const std::string& errorsPath, int keepOpenFd) {
    // Later assignments win, so environment overrides the test's variables. For example,
    // {"QT_SCALE_FACTOR": "1.5", "DISPLAY": ""} sets the first and removes DISPLAY.
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            merged[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : environment) {
        if (value.empty()) {
            merged.erase(name);
        } else {
            merged[name] = value;
        }
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged) {
        envText.push_back(name + "=" + value);
    }
    // These pointers point into argv and envText, which must outlive execve; both are locals of
    // this constructor, so they do.
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& entry : envText) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // Standard input from nothing, so that no child waits on the terminal.
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        if (!errorsPath.empty()) {
            const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(errors, 2);
        }
        if (keepOpenFd >= 0) {
            // Clearing the descriptor flags drops close-on-exec, so this descriptor survives
            // execve.
            fcntl(keepOpenFd, F_SETFD, 0);
        }
        execve(args[0], args.data(), env.data());
        // This is reached only when execve fails; _exit leaves the parent's exit handlers and
        // buffers alone.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Running() {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    // Once reaped, the pid is dropped so later calls never wait on a reused pid.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

void ChildProcess::Stop(bool kill) {
    if (!Running()) {
        return;
    }
    ::kill(pid_, kill ? SIGKILL : SIGTERM);
    // A program that hangs on its way out must not hold up the tests after it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            // A blocking wait after SIGKILL reaps the child before pid_ is cleared.
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace kestrin::testing
