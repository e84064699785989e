#pragma once

// The one-pixel line of a pen of width 0 or 1, exact in integers for any 32-bit end points.

#include "raster/point.h"
#include "raster/raster.h"

namespace kestrin {

// The one-pixel line from p to q, q excluded: one pixel per step along the longer axis
// (|dx| >= |dy| counts as x-major), the other coordinate nearest to the exact line, an exact half
// going to the smaller coordinate. Only the visible steps are computed.
void DrawThinLine(Raster& raster, Point p, Point q, Rgb colour);

}  // namespace kestrin
