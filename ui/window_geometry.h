#pragma once

// The layout both windows share, in pixels at 96 dpi: the client area of the experiment window
// and where its two stimulus panels stand, so that a figure shown by the session lands on the
// screen pixels the experiment window would use.

#include <QRect>
#include <QSize>

#include "raster/stimulus_panel.h"

namespace kestrin {

inline constexpr QSize kClientSize(1008, 698);

// The test panel on the left, the comparison panel on the right, both StimulusPanel::kSize
// square.
inline constexpr QRect kTestPanelGeometry(88, 8, StimulusPanel::kSize, StimulusPanel::kSize);
inline constexpr QRect kComparisonPanelGeometry(512, 8, StimulusPanel::kSize, StimulusPanel::kSize);

}  // namespace kestrin
