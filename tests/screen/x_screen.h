#pragma once

// What an observer sees and does at an X screen, for the screen tests: the windows on it, where
// they are and what they ask the window manager for, the keyboard's focus, the root window's
// pixels as the X server holds them (at 24 or 16 bits), and keys and clicks sent through the
// XTest extension as from a real keyboard and mouse.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "raster/raster.h"

struct _XDisplay;

namespace kestrin::testing {

// An X window's id (Xlib's WindowId), so that users need not include Xlib, whose macros clash
// with Qt's names.
using WindowId = unsigned long;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// Polls until ready() holds, about every 2 ms, up to the deadline; whether it came to hold.
inline bool WaitFor(const std::function<bool()>& ready,
                    std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class XScreen {
  public:
    explicit XScreen(const std::string& displayName);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    // The viewable windows whose WM_CLASS instance is instance, at any depth (a window manager
    // puts clients into frames), bottom to top.
    std::vector<WindowId> ClientWindows(const std::string& instance);
    // The one viewable window of instance with the given size, or 0.
    WindowId FindWindow(const std::string& instance, int width, int height);
    // The first viewable window whose title (_NET_WM_NAME, UTF-8) is title, at any depth, or 0.
    WindowId TitledWindow(const std::string& title);
    // The window's area on the screen, in root coordinates; with its frame when framed.
    ScreenRect Area(WindowId window);
    ScreenRect FramedArea(WindowId window);
    // The window's ancestor just below the root: the frame a window manager made, or the window
    // itself.
    WindowId Frame(WindowId window);
    bool Viewable(WindowId window);
    // The smallest size the window asks the window manager for; 0 x 0 when it asks none.
    std::pair<int, int> MinimumSize(WindowId window);
    // Whether the keyboard's focus is on the window or inside it.
    bool Focused(WindowId window);
    bool WindowManagerRunning();

    // The root window's pixels in rect, as the X server has them, each channel scaled to 8 bits
    // as the server itself widens it (a 16-bit screen's 5-bit 16 is 132).
    Raster Grab(const ScreenRect& rect);
    // The whole screen as a binary PPM file, to look at after a failure.
    void SavePicture(const std::string& path);

    // A key by its keysym name ("Return", "Escape", "a", "5", "Up"), pressed and released.
    void Key(const std::string& name);
    // A key held with Control.
    void ControlKey(const std::string& name);
    // A key held with Shift.
    void ShiftKey(const std::string& name);
    // Each character of text as its key (digits, letters, '-' and '.').
    void Type(const std::string& text);
    void MovePointer(int x, int y);
    void Click(int x, int y);
    void PressButton(int x, int y);
    void ReleaseButton();
    // The mouse wheel turned over (x, y) by notches, forward (away from the observer) when
    // positive, one press and release of button 4 or 5 a notch.
    void Wheel(int x, int y, int notches);
    // How many times a program has rung the bell (XkbBellNotify) since this screen was opened.
    int Bells();
    void Unmap(WindowId window);
    void Map(WindowId window);
    // Asks for a new size or place as a program would; a window manager may refuse or adjust.
    void RequestSize(WindowId window, int width, int height);
    void RequestMove(WindowId window, int x, int y);

  private:
    void KeyEvent(const std::string& name, bool press);
    void Collect(WindowId window, const std::string& instance, std::vector<WindowId>& found);
    WindowId FindTitled(WindowId window, const std::string& title);
    std::string Title(WindowId window);

    _XDisplay* display_;
    WindowId root_;
    int xkbEventBase_ = 0;
    int bells_ = 0;
};

}  // namespace kestrin::testing
