#pragma once

// A program the screen tests start: its own process with extra environment variables, ended with
// SIGTERM (SIGKILL when it does not end) when the test is done, unless it has exited.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace kestrin::testing {

class ChildProcess {
  public:
    // argv[0] is the program's path; environment adds to (or replaces in) the test's own, and an
    // empty value removes the variable; standard error goes to the file errorsPath (appended)
    // when given, else to the test's own; keepOpenFd, when given, stays open in the program
    // (Xvfb's -displayfd).
    ChildProcess(std::vector<std::string> argv,
                 const std::map<std::string, std::string>& environment,
                 const std::string& errorsPath = {}, int keepOpenFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Whether the process is still running (reaps it when it has ended).
    bool Running();
    // SIGTERM, or SIGKILL with kill, then waits for the end; SIGKILL after 10 s without one.
    void Stop(bool kill = false);

  private:
    pid_t pid_ = -1;
};

}  // namespace kestrin::testing
