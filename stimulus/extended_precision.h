#pragma once

// The fin vectors are computed in the x87's extended format, the precision they have always been
// computed in: a 64-bit significand, every operation rounded to nearest, ties to even. Where long
// double is that format (x86), RoundToExtended is the identity. Where long double is wider
// (binary128: WebAssembly, AArch64), an operation's result is exact there or rounded to 113 bits,
// and RoundToExtended rounds it on to 64 bits, which is the extended format's own result whenever
// no rounding of 113 bits lands on a midpoint of 64 (fin_vector.cpp says why its operations are
// such). Both formats have the same exponent range, so only the significand needs rounding.

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace kestrin {

static_assert(LDBL_MANT_DIG == 64 || (LDBL_MANT_DIG > 64 + 1 && LDBL_MAX_EXP >= 16384),
              "long double holds the extended format's values");

inline long double RoundToExtended(long double value) {
    if constexpr (LDBL_MANT_DIG == 64) {
        return value;
    } else {
        if (value == 0 || !std::isfinite(value)) {
            return value;
        }
        int exponent = 0;
        // |value| = significand * 2^exponent with significand in [2^63, 2^64), exactly.
        const long double significand = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
        const auto whole = static_cast<std::uint64_t>(significand);
        const long double fraction = significand - static_cast<long double>(whole);
        long double rounded = static_cast<long double>(whole);
        if (fraction > 0.5L || (fraction == 0.5L && (whole & 1) != 0)) {
            rounded += 1;
        }
        return std::copysign(std::ldexp(rounded, exponent - 64), value);
    }
}

}  // namespace kestrin
