#pragma once

// Qt's scaling for the experiment window, chosen before the application starts so that panel
// pixels land on whole device pixels.

namespace kestrin {

// Call before the application object exists. The layout is in pixels at 96 dpi; Qt's scale
// factor is rounded to a whole number so that each panel pixel covers whole device pixels.
void ConfigureDisplayScaling();

}  // namespace kestrin
