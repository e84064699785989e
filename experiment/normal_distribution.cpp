#include "experiment/normal_distribution.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kestrin {
namespace {

// Abramowitz and Stegun 26.2.23, |error| < 4.5e-4, for p in (0, 0.5]: the start of the
// refinement.
double RoughLowerQuantile(double p) {
    const double t = std::sqrt(-2 * std::log(p));
    const double numerator = 2.515517 + t * (0.802853 + t * 0.010328);
    const double denominator = 1 + t * (1.432788 + t * (0.189269 + t * 0.001308));
    return numerator / denominator - t;
}

}  // namespace

double NormalCdf(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

double NormalQuantile(double p) {
    if (!(p >= 0 && p <= 1)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (p == 0) {
        return -std::numeric_limits<double>::infinity();
    }
    if (p == 1) {
        return std::numeric_limits<double>::infinity();
    }
    // The lower half is refined against the lower tail, where NormalCdf keeps its precision;
    // the upper half by symmetry.
    if (p > 0.5) {
        return -NormalQuantile(1 - p);
    }
    double z = RoughLowerQuantile(p);
    // Halley's method converges cubically: from 4.5e-4, three steps reach a double's precision.
    for (int step = 0; step < 3; ++step) {
        const double density = std::exp(-0.5 * z * z) / std::sqrt(2 * std::numbers::pi);
        if (density == 0) {
            break;  // beyond the density's range the start is already as close as a double gets
        }
        const double u = (NormalCdf(z) - p) / density;
        z -= u / (1 + 0.5 * z * u);
    }
    return z;
}

}  // namespace kestrin
