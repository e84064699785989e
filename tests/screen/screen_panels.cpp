/*
 * Reads the two stimulus panels off the screen in one grab and cuts them apart. It also draws the
 * expected panels with the engine's drawing functions on fresh panels, and counts or compares
 * pixels between rasters.
 */
#include "tests/screen/screen_panels.h"

#include <exception>

#include "raster/stimulus_panel.h"
#include "stimulus/stimulus_drawings.h"
#include "tests/pixel_set.h"
#include "ui/window_geometry.h"

namespace kestrin::testing {
namespace {

// Copies columns left to left+width-1 of whole at full height. The caller keeps that range inside
// whole.
Raster Part(const Raster& whole, int left, int width) {
    Raster part(width, whole.Height());
    for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            part.SetPixel(x, y, whole.At(left + x, y));
        }
    }
    return part;
}

template <typename Draw>
Raster Drawn(Draw draw, const StimulusFieldSource& fields) {
    StimulusPanel panel;
    // A drawing that throws leaves the cleared panel, so an expected panel exists for any fields.
    try {
        draw(panel, fields);
    } catch (const std::exception&) {
        // The drawing leaves its panel as it was cleared.
    }
    return panel.Pixels();
}

}  // namespace

Panels GrabPanels(XScreen& screen, const ScreenRect& client) {
    const int left = kTestPanelGeometry.left();
    // One grab spans the test panel's left edge to the comparison panel's right edge, at the test
    // panel's rows. For example, a test panel with left 10 and a comparison panel with left 420
    // and width 400 give a width of 810. The comparison panel is then cut from column 410.
    const int width = kComparisonPanelGeometry.right() + 1 - left;
    const Raster both = screen.Grab(
        {client.x + left, client.y + kTestPanelGeometry.top(), width, kTestPanelGeometry.height()});
    return {Part(both, 0, kTestPanelGeometry.width()),
            Part(both, kComparisonPanelGeometry.left() - left, kComparisonPanelGeometry.width())};
}

Raster ExpectedTestPanel(const StimulusFieldSource& fields) {
    return Drawn(DrawTestStimulus, fields);
}

Raster ExpectedComparisonPanel(const StimulusFieldSource& fields) {
    return Drawn(DrawComparisonStimulus, fields);
}

bool BothWhite(const Panels& panels) {
    return AllWhite(panels.test) && AllWhite(panels.comparison);
}

bool SamePanels(const Panels& a, const Panels& b) {
    return SamePixels(a.test, b.test) && SamePixels(a.comparison, b.comparison);
}

long DifferentPixels(const Raster& a, const Raster& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        // A size mismatch counts every pixel of a. For example, a 400×300 panel gives 120000.
        return static_cast<long>(a.Width()) * a.Height();
    }
    long count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += a.At(x, y) == b.At(x, y) ? 0 : 1;
        }
    }
    return count;
}

}  // namespace kestrin::testing
