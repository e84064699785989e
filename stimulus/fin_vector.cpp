#include "stimulus/fin_vector.h"

#include <cmath>

#include "stimulus/extended_precision.h"
#include "stimulus/wrapping_int.h"

namespace kestrin {

// Each step rounded to the extended format (extended_precision.h). In a binary128 long double the
// two products are exact (32 + 64 and 31 + 64 significant bits); the quotient by 180 is exact or
// has a binary expansion of period 12, so no 48 of its bits after the 65th are all equal and its
// rounding to 113 bits is never a midpoint of 64; cos and sin are within an ulp of 113 bits, so
// rounded to 64 they are correctly rounded. glibc's extended cos and sin are one unit off in the
// last place for some angles, which moves a fin's end only when length times the value lies
// within that unit of a half pixel: the web tests check the angles whose sine or cosine is 1/2.
// pi to 37 digits, rounded to the extended format: std::numbers::pi_v<long double> has only a
// double's digits in some libraries (the web build's libc++).
const long double kPi = RoundToExtended(3.141592653589793238462643383279502884L);

FinVector ComputeFinVector(std::int32_t finLength, std::int32_t angleDegrees) {
    const long double theta =
        RoundToExtended(RoundToExtended(static_cast<long double>(angleDegrees) * kPi) / 180.0L);
    const long double length = finLength;
    const long double cosine = RoundToExtended(std::cos(theta));
    const long double sine = RoundToExtended(std::sin(theta));
    // llrint rounds in the current mode, which is to nearest with ties to even.
    return FinVector{LowWord(std::llrint(RoundToExtended(length * cosine))),
                     LowWord(std::llrint(RoundToExtended(length * sine)))};
}

}  // namespace kestrin
