#pragma once

// The test figures, one drawing per figure kind, each made of bars (bar.h) and fins
// (fin_vector.h) drawn through the panel's Rectangle, MoveTo and LineTo only. Each draws the
// shafts' interiors, then the fins, then the shafts' outlines, so that an outline lies over the
// fins' roots. The table of kinds (figure_kinds.h) names which drawing each kind uses.

#include "raster/stimulus_panel.h"
#include "stimulus/stimulus_values.h"

namespace kestrin {

// One shaft whose fins fold back over it from each end, as arrowheads (<-->).
void DrawInwardFigure(StimulusPanel& panel, const TStimulusParams& params);
// One shaft whose fins spread away from each end, as tails (>--<).
void DrawOutwardFigure(StimulusPanel& panel, const TStimulusParams& params);
// An outward figure above an inward one, 2 * Round(PairGap / 2) rows apart.
void DrawStackedPair(StimulusPanel& panel, const TStimulusParams& params);
// Two shafts end to end sharing the middle fins, shifted right by half the fin length.
void DrawBrentanoFigure(StimulusPanel& panel, const TStimulusParams& params);

// Draws the figure of params.FigureKind; a number that is no kind draws nothing.
void DrawTestFigure(StimulusPanel& panel, const TStimulusParams& params);

}  // namespace kestrin
