#pragma once

// A private X server for one test: Xvfb on a display number it picks itself (-displayfd), so
// that tests running side by side never share a screen, optionally with a window manager.

#include <map>
#include <memory>
#include <string>

#include "tests/screen/child_process.h"

namespace kestrin::testing {

class XServer {
  public:
    // A 1280 x 1024 screen of 24-bit colour; throws when Xvfb does not start.
    XServer();
    ~XServer();

    // ":N", for DISPLAY.
    const std::string& DisplayName() const { return display_; }
    // Starts Debian's openbox on the screen and returns once it manages windows.
    void StartWindowManager();
    // The environment a program needs to show its windows here on Qt's xcb platform.
    std::map<std::string, std::string> ProgramEnvironment() const;

  private:
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::string display_;
};

}  // namespace kestrin::testing
