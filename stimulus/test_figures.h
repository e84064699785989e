#pragma once

#include "stimulus_panel.h"
#include "stimulus_params.h"

namespace kestrin {

// Draws the figure of params.FigureKind: the shafts' interiors, the fins, the shafts' outlines.
void DrawTestFigure(StimulusPanel& panel, const TStimulusParams& params);

}  // namespace kestrin
