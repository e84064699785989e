#include "stimulus/stimulus_drawings.h"

#include <array>

#include "raster/colour.h"
#include "stimulus/bar.h"
#include "stimulus/test_figures.h"

namespace kestrin {

void DrawTestStimulus(StimulusPanel& testPanel, const StimulusFieldSource& fields) {
    testPanel.BeginDrawing();
    testPanel.Clear();
    const TStimulusParams params = ReadTestParams(fields);
    DrawTestFigure(testPanel, params);
}

void DrawComparisonStimulus(StimulusPanel& comparisonPanel, const StimulusFieldSource& fields) {
    comparisonPanel.BeginDrawing();
    comparisonPanel.Clear();
    const TStimulusParams p = ReadComparisonParams(fields);
    const BarSize size = ExtendedSize(p.ComparisonLength, p.ComparisonHeight);
    const std::array<Point, 1> origins{CentredOrigin(size)};
    const std::array<BarCorners, 1> bars{CornersOf(origins[0], size)};
    FillBars(comparisonPanel, origins, size, GreyColour(p.InnerGrey));
    OutlineBars(comparisonPanel, bars, GreyColour(p.FrameGrey), p.FrameThickness);
}

}  // namespace kestrin
