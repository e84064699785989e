#pragma once

// The two stimulus panels as the screen shows them and as the engine draws them, for the screen
// tests of both windows: the panels stand where the shared layout puts them in the window.

#include "raster/raster.h"
#include "stimulus/stimulus_params.h"
#include "tests/pixel_set.h"
#include "tests/screen/x_screen.h"

namespace kestrin::testing {

struct Panels {
    Raster test{0, 0};
    Raster comparison{0, 0};
};

// The panels of the window whose client area is at client, read from the root window.
Panels GrabPanels(XScreen& screen, const ScreenRect& client);
// The two drawings on fresh panels, as kestrin-render draws them; a drawing whose fields do not
// convert leaves its panel white.
Raster ExpectedTestPanel(const StimulusFieldSource& fields);
Raster ExpectedComparisonPanel(const StimulusFieldSource& fields);
bool BothWhite(const Panels& panels);
bool SamePanels(const Panels& a, const Panels& b);
// How many pixels differ (size differences count every pixel).
long DifferentPixels(const Raster& a, const Raster& b);

}  // namespace kestrin::testing
