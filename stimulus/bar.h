#pragma once

// The shaft and the comparison bar: their extended sizes, their placement around the panel's
// centre, their fill and their outline. Every figure is built from these and from fins.

#include <cstdint>
#include <span>

#include "raster/point.h"
#include "raster/stimulus_panel.h"

namespace kestrin {

// A bar of length L and thickness W is placed with the extended sizes Lp = L + 1, Wp = W + 1.
struct BarSize {
    std::int32_t lp;
    std::int32_t wp;
};

BarSize ExtendedSize(std::int32_t length, std::int32_t thickness);

// The top-left pixel that centres a bar of that size on (200, 200).
Point CentredOrigin(BarSize size);

// The bar's left and right columns and top and bottom rows.
struct BarCorners {
    std::int32_t xl;
    std::int32_t xr;
    std::int32_t yt;
    std::int32_t yb;
};

BarCorners CornersOf(Point origin, BarSize size);

// The interiors, in order: a clear-pen rectangle each when W >= 2, else a one-pixel line each.
void FillBars(StimulusPanel& panel, std::span<const Point> origins, BarSize size,
              std::int32_t innerColour);

// The outlines, in order, as closed paths; nothing when the thickness is 0 or less.
void OutlineBars(StimulusPanel& panel, std::span<const BarCorners> bars, std::int32_t frameColour,
                 std::int32_t thickness);

}  // namespace kestrin
