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
    // One screen as Xvfb's -screen takes it (width x height x depth: "1280x1024x16"); throws
    // when Xvfb does not start.
    explicit XServer(const std::string& screen = "1280x1024x24");
    ~XServer();

    // ":N", for DISPLAY.
    const std::string& DisplayName() const { return display_; }
    // Starts Debian's openbox on the screen and returns once it manages windows.
    void StartWindowManager();
    // The environment a program needs to show its windows here on Qt's xcb platform, without
    // the scale factors or the Wayland display of the test's own environment.
    std::map<std::string, std::string> ProgramEnvironment() const;

  private:
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::string display_;
};

}  // namespace kestrin::testing
