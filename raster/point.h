#pragma once

#include <cstdint>

namespace kestrin {

struct Point {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace kestrin
