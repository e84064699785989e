#pragma once

// A pixel position in the drawing's 32-bit coordinates, which may lie far outside the panel.

#include <cstdint>

namespace kestrin {

struct Point {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace kestrin
