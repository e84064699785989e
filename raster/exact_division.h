#pragma once

// Exact floor and ceiling of a quotient. The line and polygon arithmetic forms products of two
// 33-bit quantities, so it works in 128 bits where a 64-bit product could overflow.

#include <cassert>
#include <cstdint>

namespace kestrin {

__extension__ typedef __int128 Int128;

// Both take a positive divisor, asserted in debug builds.
constexpr Int128 FloorDiv(Int128 numerator, Int128 divisor) {
    assert(divisor > 0);
    const Int128 q = numerator / divisor;
    return (numerator % divisor != 0 && numerator < 0) ? q - 1 : q;
}

constexpr Int128 CeilDiv(Int128 numerator, Int128 divisor) {
    assert(divisor > 0);
    const Int128 q = numerator / divisor;
    return (numerator % divisor != 0 && numerator > 0) ? q + 1 : q;
}

}  // namespace kestrin
