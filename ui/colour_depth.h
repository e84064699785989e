#pragma once

// Whether the screen shows the engine's 24-bit colours exactly. A display of fewer bits (a 16-bit
// X server, some remote desktops) shows greys other than 0 and 255 as the nearest colour it has,
// so that a figure on it is not what its numbers say; both programs warn of it once, at start.

#include <QString>

namespace kestrin {

// The bits per pixel of the primary screen; call once the application exists.
int ScreenColourDepth();

// Whether a screen of that depth shows every 24-bit colour exactly.
constexpr bool ShowsEveryColourExactly(int depth) {
    return depth >= 24;
}

// Shows message in a modal warning box with the application title as caption, before any other
// window, and makes the box the active window, so that Enter closes it with or without a window
// manager; returns when it is closed.
void ShowStartWarning(const QString& message);

}  // namespace kestrin
