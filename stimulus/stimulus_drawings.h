#pragma once

// The two drawings the window's buttons start, and the only entry points the programs draw
// through: each clears its panel, reads its fields in their order and draws.

#include "raster/stimulus_panel.h"
#include "stimulus/stimulus_params.h"

namespace kestrin {

// The test drawing: clears the panel, converts the test fields in their order and draws the
// figure. A field that does not convert throws EConvertError and leaves the panel white.
void DrawTestStimulus(StimulusPanel& testPanel, const StimulusFieldSource& fields);

// The comparison drawing: clears the panel, reads the spin boxes, converts its seven fields and
// draws the plain bar. A field that does not convert throws and leaves the panel white.
void DrawComparisonStimulus(StimulusPanel& comparisonPanel, const StimulusFieldSource& fields);

}  // namespace kestrin
