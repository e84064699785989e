#pragma once

// One panel pixel on one screen pixel: the session turns Qt's display scaling off.

namespace kestrin {

// Call before the application object exists. The session's window is laid out in screen pixels
// and shows each panel pixel on exactly one screen pixel, on a high-DPI screen too: Qt's scaling
// (the platform's device pixel ratio and any QT_SCALE_FACTOR) is turned off for this program.
void ConfigureUnscaledDisplay();

}  // namespace kestrin
