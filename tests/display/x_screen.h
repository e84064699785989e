#pragma once

// What the display tests need of a real X server: an Xvfb of their own on a private display
// number, programs started on it with Qt's xcb platform, and the server's view of them (windows
// by title, their geometry, size hints and the keyboard focus, the root window's pixels) and
// real key events through XTest.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "raster/raster.h"

namespace kestrin::testing {

// Polls done, about every 20 ms, until it is true or limit has passed; whether it came true.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(60));

// A program run in the background; stopped (SIGTERM, then SIGKILL) and reaped when destroyed.
class Child {
  public:
    // environment overrides (an empty value removes a variable); stdout and stderr go to the
    // files given, or to /dev/null.
    Child(const std::vector<std::string>& arguments,
          const std::map<std::string, std::string>& environment,
          const std::string& errorsPath = "/dev/null");
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

  private:
    pid_t pid_ = -1;
};

// Xvfb with one screen (such as "1280x1024x24"), on a display number it picks itself.
class Xvfb {
  public:
    explicit Xvfb(const std::string& screen);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& Name() const { return name_; }  // ":7"

  private:
    pid_t pid_ = -1;
    std::string name_;
};

struct WindowBox {
    int x = 0;  // from the root window's corner
    int y = 0;
    int width = 0;
    int height = 0;
};

// A client connection to the server, as a test looks at the screen through it.
class XScreen {
  public:
    explicit XScreen(const std::string& display);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // The viewable window whose title (_NET_WM_NAME, UTF-8) is title, at any depth of the tree
    // (a window manager puts clients in frames).
    std::optional<Window> FindWindow(const std::string& title);
    WindowBox Box(Window window);
    // The smallest size the window asks the window manager for; 0 x 0 when it asks none.
    std::pair<int, int> MinimumSize(Window window);
    // Whether the keyboard's focus is window or a window inside it.
    bool HasFocus(Window window);
    bool WindowManagerRunning();

    void Key(const char* keysymName);
    void Type(const std::string& digits);
    void MovePointer(int x, int y);
    void RequestSize(Window window, int width, int height);
    void RequestMove(Window window, int x, int y);

    // The root window's pixels in box, as 8-bit RGB from whatever depth the screen has.
    Raster Grab(const WindowBox& box);

  private:
    ::Display* display_ = nullptr;
};

// The environment of a program on display: Qt's xcb platform and no scale factor of the test's.
std::map<std::string, std::string> OnDisplay(const std::string& display);

}  // namespace kestrin::testing
