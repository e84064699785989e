/*
 * Runs the X side of the display tests. Spawn and Environment start programs with an adjusted
 * environment and redirected descriptors; Child and Xvfb own such processes and end them through
 * Stop. XScreen wraps one Xlib connection to find windows by title, read their geometry, hints and
 * focus, send XTest input and copy root-window pixels. An Xvfb comes first, since its Name is the
 * display that XScreen and OnDisplay take, and XScreen installs a process-wide handler that
 * ignores X errors.
 */
#include "tests/display/x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kestrin::testing {
namespace {

// argv and envp point into the callers' strings, which must outlive the call; posix_spawnp looks
// arguments[0] up in PATH, and a failed start throws instead of returning a pid.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    return pid;
}

// Keeps each inherited variable not named in overrides (an entry without '=' is compared by its
// whole text), then adds each override with a non-empty value: {DISPLAY=:7, WAYLAND_DISPLAY=}
// drops both inherited entries and adds only DISPLAY=:7.
std::vector<std::string> Environment(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (overrides.count(text.substr(0, text.find('='))) == 0) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : overrides) {
        if (!value.empty()) {
            entries.push_back(name + "=" + value);
        }
    }
    return entries;
}

// SIGTERM, then up to 10 seconds of non-blocking waitpid polls; a child still running gets SIGKILL
// and a blocking waitpid, so it is reaped either way. A pid of 0 or less is skipped, since kill
// would then signal a whole group of processes.
void Stop(pid_t pid) {
    if (pid <= 0) {
        return;
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    if (!WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; },
                 std::chrono::seconds(10))) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

// Only a UTF8_STRING value counts; the length 4096 is in 32-bit units, and count is in bytes for
// 8-bit data. data is freed whenever Xlib handed it back.
std::string WindowTitle(::Display* display, Window window) {
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 4096, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

// Depth-first: a window matches when viewable with an equal title, otherwise its children from
// XQueryTree are searched in turn until one matches. A window gone meanwhile fails XQueryTree and
// counts as not found; the children list is freed after the loop.
std::optional<Window> FindIn(::Display* display, Window window, const std::string& title) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) != 0 &&
        attributes.map_state == IsViewable && WindowTitle(display, window) == title) {
        return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        found = FindIn(display, children[i], title);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// A colour channel of mask scaled to 0..255.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // Shifts the mask down to its lowest set bit and rescales from the channel's own maximum with
    // rounding: under mask 0xFF0000 the maximum is 255 and values pass unchanged, under the 5-bit
    // mask 0xF800 a value of 16 gives (16 * 255 + 15) / 31 = 132.
    int shift = 0;
    while (((mask >> shift) & 1U) == 0) {
        ++shift;
    }
    const unsigned long maximum = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
}

// Windows come and go while a test looks at them: a request about one just gone fails, and is
// taken as "not there" instead of ending the test program.
int IgnoreError(::Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

}  // namespace

// done is tested before the deadline, so it runs at least once even with a zero limit, and once
// more if the limit passes during the sleep.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Child::Child(const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& environment, const std::string& errorsPath) {
    // The child reads nothing, writes its output to /dev/null and appends stderr to errorsPath,
    // created with mode 0644 if absent, so several children can share one log.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_ = Spawn(arguments, Environment(environment), &actions);
    posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() {
    Stop(pid_);
}

Xvfb::Xvfb(const std::string& screen) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        throw std::runtime_error("no pipe for Xvfb");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's write end becomes descriptor 3 in Xvfb, the one named by -displayfd 3.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
                 Environment({}), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // Xvfb writes its display number once it takes connections.
    std::string number;
    char c = 0;
    // The write end is closed in this process first, so if Xvfb dies without writing, the read
    // sees end of file instead of blocking; the number is the bytes before the first newline.
    while (::read(pipe[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(pipe[0]);
    // Stop reaps Xvfb here because the destructor does not run for a constructor that throws.
    if (number.empty()) {
        Stop(pid_);
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
}

Xvfb::~Xvfb() {
    Stop(pid_);
}

// The handler is process-wide, so from here on every Xlib error in the test program is ignored,
// not only this connection's.
XScreen::XScreen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open " + display);
    }
    XSetErrorHandler(IgnoreError);
}

XScreen::~XScreen() {
    XCloseDisplay(display_);
}

std::optional<Window> XScreen::FindWindow(const std::string& title) {
    return FindIn(display_, DefaultRootWindow(display_), title);
}

// The size comes from the attributes, but the position is the corner translated into root
// coordinates, since attribute x and y are relative to the parent, a frame when a window manager
// runs.
WindowBox XScreen::Box(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::pair<int, int> XScreen::MinimumSize(Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0 ||
        (hints.flags & PMinSize) == 0) {
        return {0, 0};
    }
    return {hints.min_width, hints.min_height};
}

// Walks up from the focus window through its parents, testing each, and stops once the parent is
// the root, after a top-level window has been tested. None and PointerRoot lie inside no window;
// the children lists are only freed.
bool XScreen::HasFocus(Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    while (focus != None && focus != PointerRoot) {
        if (focus == window) {
            return true;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, focus, &root, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        focus = parent == root ? None : parent;
    }
    return false;
}

bool XScreen::WindowManagerRunning() {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

void XScreen::Key(const char* keysymName) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

// Each character serves as a keysym name, which fits the digits 0 to 9 because their keysym names
// are the digits themselves.
void XScreen::Type(const std::string& digits) {
    for (const char digit : digits) {
        const char name[2] = {digit, '\0'};
        Key(name);
    }
}

void XScreen::MovePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XFlush(display_);
}

// Only a request: a window manager may alter or refuse it, so the outcome has to be read back with
// Box.
void XScreen::RequestSize(Window window, int width, int height) {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
}

void XScreen::RequestMove(Window window, int x, int y) {
    XMoveWindow(display_, window, x, y);
    XFlush(display_);
}

// box is in root coordinates, as Box gives it, and the copy is of the root window, so anything
// covering the window is grabbed too; each pixel is split into 8-bit channels by the default
// visual's masks.
Raster XScreen::Grab(const WindowBox& box) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), box.x, box.y,
                              static_cast<unsigned>(box.width), static_cast<unsigned>(box.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("XGetImage failed");
    }
    const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
    Raster raster(box.width, box.height);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            raster.SetPixel(
                x, y,
                Rgb{Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
                    Channel(pixel, visual->blue_mask)});
        }
    }
    XDestroyImage(image);
    return raster;
}

// Empty values make Environment drop those variables, so no scale factor or Wayland display
// reaches the program from the test; an ASAN_OPTIONS already set is extended, not replaced.
std::map<std::string, std::string> OnDisplay(const std::string& display) {
    std::map<std::string, std::string> environment{{"DISPLAY", display},
                                                   {"QT_QPA_PLATFORM", "xcb"},
                                                   {"QT_SCALE_FACTOR", ""},
                                                   {"QT_SCREEN_SCALE_FACTORS", ""},
                                                   {"WAYLAND_DISPLAY", ""}};
    // In the sanitizer build: libxkbcommon-x11, which Qt's xcb platform loads the keymap with,
    // gives strndup names without a terminating NUL, read within their bound, and
    // strict_string_checks reports that as an overflow. Every other check stays on.
    if (const char* options = std::getenv("ASAN_OPTIONS"); options != nullptr) {
        environment["ASAN_OPTIONS"] = std::string(options) + ":strict_string_checks=0";
    }
    return environment;
}

}  // namespace kestrin::testing
