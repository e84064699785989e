#pragma once

// A program the screen tests start: its own process with extra environment variables, ended with
// SIGTERM (or left to exit) when the test is done.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace kestrin::testing {

class ChildProcess {
  public:
    // argv[0] is the program's path; environment adds to (or replaces in) the test's own;
    // keepOpenFd, when given, stays open in the program (Xvfb's -displayfd).
    ChildProcess(std::vector<std::string> argv,
                 const std::map<std::string, std::string>& environment, int keepOpenFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Whether the process is still running (reaps it when it has ended).
    bool Running();
    // SIGTERM, or SIGKILL with kill, then waits for the end.
    void Stop(bool kill = false);

  private:
    pid_t pid_ = -1;
};

}  // namespace kestrin::testing
