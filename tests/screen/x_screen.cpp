/*
 * XScreen drives one Xlib connection to the test's X server, as an observer and a user at it
 * would. The constructor opens the display, sets an error handler that ignores errors, requires
 * XTest and subscribes to XKB bell events. Lookups walk the window tree down from the root with
 * XQueryTree, matching WM_CLASS instance or _NET_WM_NAME, and Viewable filters out unmapped
 * windows. Each faked key, pointer or window request is followed by XSync, so the server has
 * handled it before the call returns. Grab reads what the root window shows into a Raster, and
 * Bells drains queued events into a running count.
 */
#include "tests/screen/x_screen.h"

#include <X11/Xlib.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <bit>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrin::testing {
namespace {

// Windows come and go while they are looked at; a request about one that is gone is no failure.
int IgnoreXError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// Rounded, which is the server's own widening for 5 and 6 bits and exact for 8.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // Scales a channel to 0..255 with rounding: a 5-bit mask 0xF800 gives shift 11 and maximum 31,
    // so value 16 becomes (4080 + 15) / 31 = 132; an 8-bit mask gives (v * 255 + 127) / 255 = v.
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
}

// A window's parent and its children, bottom to top; nothing once the window is gone.
struct TreeNode {
    Window parent = 0;
    std::vector<Window> children;
};
std::optional<TreeNode> QueryTree(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Fails (returns 0) when the window has gone; the ignoring error handler keeps that from
    // ending the process.
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    TreeNode node{parent, std::vector<Window>(children, children + count)};
    XFree(children);
    return node;
}

}  // namespace

XScreen::XScreen(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open display " + displayName);
    }
    // Set before any request about a window, because Xlib's default handler exits the program on
    // the first error.
    XSetErrorHandler(IgnoreXError);
    root_ = DefaultRootWindow(display_);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTest extension");
    }
    // Every bell rung on the server comes to this connection as an XKB event.
    int opcode = 0;
    int xkbError = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    // All XKB events arrive with the single event type xkbEventBase_, which Bells compares
    // against; the version arguments pass in the library's own version.
    if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &xkbError, &xkbMajor, &xkbMinor) ||
        !XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        throw std::runtime_error("the X server has no XKB bell events");
    }
    // The round trip makes sure the bell selection is in force before the constructor returns.
    XSync(display_, False);
}

XScreen::~XScreen() {
    XCloseDisplay(display_);
}

// Depth first: each child is checked and then searched, so matches come parent before descendants,
// bottom to top among siblings. Only the instance name is compared, and windows without a class
// hint or not viewable are still searched below.
void XScreen::Collect(WindowId window, const std::string& instance, std::vector<WindowId>& found) {
    const std::optional<TreeNode> node = QueryTree(display_, window);
    if (!node) {
        return;
    }
    for (const Window child : node->children) {
        XClassHint hint{};
        if (XGetClassHint(display_, child, &hint) != 0) {
            const bool match = hint.res_name != nullptr && instance == hint.res_name;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (match && Viewable(child)) {
                found.push_back(child);
            }
        }
        Collect(child, instance, found);
    }
}

std::vector<WindowId> XScreen::ClientWindows(const std::string& instance) {
    std::vector<WindowId> found;
    Collect(root_, instance, found);
    return found;
}

// Returns the first match in Collect's order, or 0; a window that has gone gets an empty Area and
// so never matches.
WindowId XScreen::FindWindow(const std::string& instance, int width, int height) {
    for (const WindowId window : ClientWindows(instance)) {
        const ScreenRect area = Area(window);
        if (area.width == width && area.height == height) {
            return window;
        }
    }
    return 0;
}

std::string XScreen::Title(WindowId window) {
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in 32-bit units; an absent property or one of another type leaves the
    // title empty.
    if (XGetWindowProperty(display_, window, name, 0, 4096, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
    }
    XFree(data);
    return title;
}

// A viewable window with the title is returned before any of its children are looked at.
WindowId XScreen::FindTitled(WindowId window, const std::string& title) {
    if (Viewable(window) && Title(window) == title) {
        return window;
    }
    const std::optional<TreeNode> node = QueryTree(display_, window);
    if (!node) {
        return 0;
    }
    for (const Window child : node->children) {
        if (const WindowId found = FindTitled(child, title); found != 0) {
            return found;
        }
    }
    return 0;
}

WindowId XScreen::TitledWindow(const std::string& title) {
    return FindTitled(root_, title);
}

// Gives the client area without its border, at its origin translated into root coordinates; a
// window that has gone gives an empty rectangle.
ScreenRect XScreen::Area(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return {};
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Climbs to the ancestor just below the root: a window manager's frame when there is one, the
// window itself when not.
WindowId XScreen::Frame(Window window) {
    Window top = window;
    for (;;) {
        const std::optional<TreeNode> node = QueryTree(display_, top);
        if (!node || node->parent == root_ || node->parent == 0) {
            return top;
        }
        top = node->parent;
    }
}

// A top-level window's x and y are relative to the root and name its outer corner, so adding both
// borders covers all it draws. When the window has gone, the zeroed attributes give an empty
// rectangle.
ScreenRect XScreen::FramedArea(Window window) {
    const Window top = Frame(window);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, top, &attributes);
    const int border = attributes.border_width;
    return {attributes.x, attributes.y, attributes.width + 2 * border,
            attributes.height + 2 * border};
}

// IsViewable needs the window and every ancestor mapped, so unmapping a frame also hides the
// client inside it.
bool XScreen::Viewable(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// {0, 0} when the window has no normal hints or they carry no minimum size.
std::pair<int, int> XScreen::MinimumSize(WindowId window) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0 ||
        (hints.flags & PMinSize) == 0) {
        return {0, 0};
    }
    return {hints.min_width, hints.min_height};
}

// The focus may rest on a child of the window, so parents are climbed; None, PointerRoot or the
// root mean no window has it.
bool XScreen::Focused(WindowId window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    while (focus != 0 && focus != PointerRoot && focus != root_) {
        if (focus == window) {
            return true;
        }
        const std::optional<TreeNode> node = QueryTree(display_, focus);
        if (!node) {
            return false;
        }
        focus = node->parent;
    }
    return false;
}

// Only checks that the root carries one window in _NET_SUPPORTING_WM_CHECK.
bool XScreen::WindowManagerRunning() {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display_, root_, check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       items == 1;
    XFree(data);
    return found;
}

// Reads the root, so overlapping windows and frames are captured as shown. The rectangle must lie
// within the screen, or XGetImage returns null and this throws.
Raster XScreen::Grab(const ScreenRect& rect) {
    XImage* image =
        XGetImage(display_, root_, rect.x, rect.y, static_cast<unsigned int>(rect.width),
                  static_cast<unsigned int>(rect.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("XGetImage failed");
    }
    Raster raster(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            raster.SetPixel(x, y,
                            Rgb{Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                Channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return raster;
}

// Writes a binary PPM: a header, then each row as Width three-byte pixels from Row. If the file
// cannot be opened, nothing is written and no error is raised.
void XScreen::SavePicture(const std::string& path) {
    const Screen* screen = DefaultScreenOfDisplay(display_);
    const Raster whole = Grab({0, 0, screen->width, screen->height});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", whole.Width(), whole.Height());
    for (int y = 0; y < whole.Height(); ++y) {
        std::fwrite(whole.Row(y), 3, static_cast<std::size_t>(whole.Width()), file);
    }
    std::fclose(file);
}

// Takes keysym names, such as "Return" or "a"; a name with no keycode in the current keymap
// throws.
void XScreen::KeyEvent(const std::string& name, bool press) {
    const KeySym symbol = XStringToKeysym(name.c_str());
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    if (symbol == NoSymbol || code == 0) {
        throw std::runtime_error("no key for " + name);
    }
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XSync(display_, False);
}

void XScreen::Key(const std::string& name) {
    KeyEvent(name, true);
    KeyEvent(name, false);
}

// Control_L is held around the whole press and release, so "a" gives the select-all shortcut.
void XScreen::ControlKey(const std::string& name) {
    KeyEvent("Control_L", true);
    Key(name);
    KeyEvent("Control_L", false);
}

void XScreen::ShiftKey(const std::string& name) {
    KeyEvent("Shift_L", true);
    Key(name);
    KeyEvent("Shift_L", false);
}

// Only '.' and '-' are renamed; every other character is used as its own keysym name.
void XScreen::Type(const std::string& text) {
    for (const char c : text) {
        Key(c == '.' ? "period" : c == '-' ? "minus" : std::string(1, c));
    }
}

void XScreen::MovePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
}

void XScreen::Click(int x, int y) {
    PressButton(x, y);
    ReleaseButton();
}

void XScreen::PressButton(int x, int y) {
    MovePointer(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
}

void XScreen::ReleaseButton() {
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

// Buttons 4 and 5 are the wheel's up and down: -3 gives three presses and releases of button 5,
// and 0 only moves the pointer.
void XScreen::Wheel(int x, int y, int notches) {
    MovePointer(x, y);
    const unsigned int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
    }
    XSync(display_, False);
}

// The round trip brings in events the server has already sent; every other queued event is read
// and dropped. The count runs from construction, so callers compare two readings.
int XScreen::Bells() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == xkbEventBase_ &&
            reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify) {
            ++bells_;
        }
    }
    return bells_;
}

void XScreen::Unmap(Window window) {
    XUnmapWindow(display_, window);
    XSync(display_, False);
}

void XScreen::Map(Window window) {
    XMapWindow(display_, window);
    XSync(display_, False);
}

// Only a request: a window manager that redirects the root's substructure may change or refuse the
// size, as it may the position in RequestMove.
void XScreen::RequestSize(WindowId window, int width, int height) {
    XResizeWindow(display_, window, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    XSync(display_, False);
}

void XScreen::RequestMove(WindowId window, int x, int y) {
    XMoveWindow(display_, window, x, y);
    XSync(display_, False);
}

}  // namespace kestrin::testing
