#include "fin_vector.h"

#include <cmath>
#include <numbers>

#include "wrapping_int.h"

namespace kestrin {

static_assert(sizeof(long double) > sizeof(double),
              "fin vectors are computed in extended precision");

FinVector ComputeFinVector(std::int32_t finLength, std::int32_t angleDegrees) {
    const long double theta =
        static_cast<long double>(angleDegrees) * std::numbers::pi_v<long double> / 180.0L;
    const long double length = finLength;
    // llrintl rounds in the current mode, which is to nearest with ties to even.
    return FinVector{LowWord(std::llrint(length * std::cos(theta))),
                     LowWord(std::llrint(length * std::sin(theta)))};
}

}  // namespace kestrin
