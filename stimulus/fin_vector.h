#pragma once

// A fin's extent from its length and angle, rounded once in extended precision so that every
// machine draws the same fins.

#include <cstdint>

namespace kestrin {

// The horizontal and vertical extent of one fin, in whole pixels.
struct FinVector {
    std::int32_t dx;
    std::int32_t dy;
};

// Round(length * cos(A * pi / 180)) and Round(length * sin(...)) in extended precision, ties to
// even, kept to 32 bits.
FinVector ComputeFinVector(std::int32_t finLength, std::int32_t angleDegrees);

}  // namespace kestrin
