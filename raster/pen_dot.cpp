#include "raster/pen_dot.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kestrin {
namespace {

// The greatest s >= 0 with s * s <= x. A double's root is within one of it for every x below
// 2^63 (the dot's quantities stay below 2^62); integer steps make it exact.
std::int64_t FloorSqrt(std::int64_t x) {
    if (x <= 0) {
        return 0;
    }
    const auto value = static_cast<std::uint64_t>(x);
    auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
    while (s * s > value) {
        --s;
    }
    while ((s + 1) * (s + 1) <= value) {
        ++s;
    }
    return static_cast<std::int64_t>(s);
}

// The least s >= 0 with s * s >= x.
std::int64_t CeilSqrt(std::int64_t x) {
    if (x <= 0) {
        return 0;
    }
    const std::int64_t s = FloorSqrt(x);
    return s * s == x ? s : s + 1;
}

// The dot's circle in half-pixel units: its squared radius is S = width * (width - 2) (w(w - 2)/4
// in whole pixels), and v = 2k - width + 1 is twice row k's distance from the centre. g(v), here
// OutsideColumns, is the number of columns at each end of the row that lie on or outside the
// circle at the row's own height v, the half-chord sqrt(S - v^2) rounded up; f(v), here
// OutsideColumnsNearer, counts the same at the row's inner edge v - 1, half a pixel nearer the
// middle, with the half-chord rounded down. docs/pixel-rules.md writes the inset with the same
// g and f.
std::int64_t OutsideColumns(std::int64_t width, std::int64_t v) {
    return (width - CeilSqrt(width * (width - 2) - v * v)) / 2;
}

std::int64_t OutsideColumnsNearer(std::int64_t width, std::int64_t v) {
    return (width - FloorSqrt(width * (width - 2) - (v - 1) * (v - 1))) / 2;
}

// The last row k >= floor(w/2) whose inset is at most maxInset: insets grow away from the middle.
std::int64_t LastRowWithInsetAtMost(std::int64_t width, std::int64_t maxInset) {
    std::int64_t low = width / 2;  // inset 0
    std::int64_t high = width - 1;
    while (low < high) {
        const std::int64_t mid = low + (high - low + 1) / 2;
        if (PenDotInset(width, mid) <= maxInset) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

}  // namespace

std::int64_t PenDotInset(std::int64_t width, std::int64_t row) {
    assert(width >= 2 && row >= 0 && row < width);
    const std::int64_t half = width / 2;
    // Rows above the middle mirror those below.
    const std::int64_t k = row < half ? width - 1 - row : row;
    if (k == half) {
        return 0;
    }
    const std::int64_t v = 2 * k - width + 1;
    const std::int64_t above = k == half + 1 ? 0 : OutsideColumns(width, v - 2);
    // min(g(v), max(g(v - 2) + 1, f(v))): the columns outside the circle at the row's own height,
    // but no more than one beyond the row nearer the middle (g(v - 2)) unless even the row's inner
    // edge has more outside (f(v)). So where the circle is flat the outline steps out by at most
    // one column per row, and where it is steep it follows the circle.
    return std::min(OutsideColumns(width, v), std::max(above + 1, OutsideColumnsNearer(width, v)));
}

void DrawPenDot(Raster& raster, std::int64_t cx, std::int64_t cy, std::int64_t width, Rgb colour) {
    assert(width >= 2);
    const std::int64_t half = width / 2;
    const std::int64_t left = cx - half;
    const std::int64_t right = left + width - 1;
    const std::int64_t top = cy - half;
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(top + width - 1, raster.Height() - 1);
    // Around the middle of a dot wider than the panel, whole rows of the panel are covered: find
    // that band once instead of computing each of its rows.
    std::int64_t bandTop = lastRow + 1;
    std::int64_t bandBottom = lastRow;
    const std::int64_t slack = std::min(-left, right - (raster.Width() - 1));
    if (slack >= 0) {
        const std::int64_t lastBandRow = LastRowWithInsetAtMost(width, slack);
        bandTop = std::max(firstRow, top + (width - 1 - lastBandRow));
        bandBottom = std::min(lastRow, top + lastBandRow);
        raster.FillBox(0, bandTop, raster.Width() - 1, bandBottom, colour);
    }
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        if (y >= bandTop && y <= bandBottom) {
            y = bandBottom;
            continue;
        }
        const std::int64_t inset = PenDotInset(width, y - top);
        raster.FillSpan(y, left + inset, right - inset, colour);
    }
}

}  // namespace kestrin
