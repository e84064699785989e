#pragma once

// Qt's scaling for the experiment window, chosen before the application starts so that panel
// pixels land on whole device pixels.

namespace kestrin {

// Call before the application object exists. The layout is in pixels at 96 dpi; Qt's scale
// factor is rounded to a whole number so that each panel pixel covers whole device pixels. A
// QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS that is no whole number (1.5), which Qt would
// apply as it is, is rounded down, to 1 at the least, so that the window grows no larger than
// asked; standard error says so.
void ConfigureDisplayScaling();

}  // namespace kestrin
