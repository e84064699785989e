#include "session/summary_axis.h"

#include <algorithm>
#include <cmath>

namespace kestrin {
namespace {

// At most this many steps between the ends: enough ticks to read, few enough not to crowd.
constexpr double kMostSteps = 8;

// The smallest of 1, 2, 5, 10, 20, 50, ... at least as large as wanted; powers of ten by
// multiplication, which are exact.
double NiceStep(double wanted) {
    for (double power = 1;; power *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (factor * power >= wanted) {
                return factor * power;
            }
        }
    }
}

AnswerTicks Ticks(double low, double high, double lowest) {
    // A flat line still gets an axis of some height, centred on it.
    const double middle = low / 2 + high / 2;
    const double halfSpan = std::max(high - low, 10.0) * 1.2 / 2;
    const double from = std::max(lowest, middle - halfSpan);
    const double to = middle + halfSpan;
    AnswerTicks ticks;
    ticks.step = NiceStep((to - from) / kMostSteps);
    ticks.low = std::floor(from / ticks.step) * ticks.step;
    ticks.high = std::ceil(to / ticks.step) * ticks.step;
    ticks.count = static_cast<int>(std::lround((ticks.high - ticks.low) / ticks.step)) + 1;
    return ticks;
}

}  // namespace

AnswerTicks AnswerAxisTicks(double low, double high) {
    return Ticks(low, high, 0);
}

AnswerTicks SignedAxisTicks(double low, double high) {
    return Ticks(low, high, -INFINITY);
}

}  // namespace kestrin
