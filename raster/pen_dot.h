#pragma once

// The round dot of a wide pen, row by row as insets, so that a dot of any width costs only its
// visible rows. Wide strokes (wide_stroke.h) place one at each end.

#include <cstdint>

#include "raster/raster.h"

namespace kestrin {

// The round dot of a pen of width w >= 2 lies in a w x w box reaching floor(w/2) pixels up and
// left of its centre; row k (0 at the top) of that box loses this many pixels at each end.
// Requires w >= 2 and 0 <= k < w, asserted in debug builds, as is every precondition here.
std::int64_t PenDotInset(std::int64_t width, std::int64_t row);

// Paints the dot centred at (cx, cy); only its visible rows are computed. Requires w >= 2.
void DrawPenDot(Raster& raster, std::int64_t cx, std::int64_t cy, std::int64_t width, Rgb colour);

}  // namespace kestrin
