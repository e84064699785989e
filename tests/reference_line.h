#pragma once

// The one-pixel line computed from its rule alone, for tests against the line's scan converter.

#include <algorithm>
#include <cstdlib>

#include "raster/exact_division.h"
#include "raster/point.h"
#include "tests/pixel_set.h"

namespace kestrin::testing {

// Every step of a one-pixel line, straight from its rule with no clipping shortcut: step i
// along the longer axis, the other coordinate nearest to the exact line, an exact half going to
// the smaller coordinate; q itself is left out. Only pixels inside width x height are kept.
inline PixelSet ReferenceLine(Point p, Point q, int width = 400, int height = 400) {
    const std::int64_t dx = std::int64_t{q.x} - p.x;
    const std::int64_t dy = std::int64_t{q.y} - p.y;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    PixelSet set;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t along = (xMajor ? dx : dy) > 0 ? i : -i;
        const std::int64_t minorDelta = xMajor ? dy : dx;
        // nearest to minorDelta * i / n, halves down: ceil(minorDelta * i / n - 1/2)
        const auto across =
            static_cast<std::int64_t>(CeilDiv(Int128{2} * minorDelta * i - n, Int128{2} * n));
        const std::int64_t x = xMajor ? p.x + along : p.x + across;
        const std::int64_t y = xMajor ? p.y + across : p.y + along;
        if (x >= 0 && y >= 0 && x < width && y < height) {
            set.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return set;
}

}  // namespace kestrin::testing
