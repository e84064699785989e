#pragma once

// The stroke of a pen of width 2 or more: round dots at both ends and a body between them,
// computed only where it is visible.

#include <cstdint>

#include "raster/point.h"
#include "raster/raster.h"

namespace kestrin {

// One stroke of a round pen of width >= 2 from p to q: the pen's dot at both ends and the body
// between them. Its cost is bounded by the visible area, whatever the width and coordinates.
// The width is asserted in debug builds.
void DrawWideStroke(Raster& raster, Point p, Point q, std::int64_t width, Rgb colour);

}  // namespace kestrin
