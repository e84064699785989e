#pragma once

// The whole of kestrin-session behind its main(): reads the command line (none of Qt's own
// options are taken), then prints help or the version, makes a summary without any display, or
// opens the session window. Returns the exit status.

#include <functional>
#include <string>
#include <vector>

namespace kestrin {

class SessionWindow;

// arguments without the program name. started, when given, runs once the window is shown and
// before the event loop starts; tests use it to drive the real window from inside the process.
int SessionMain(const std::vector<std::string>& arguments,
                const std::function<void(SessionWindow&)>& started = {});

}  // namespace kestrin
