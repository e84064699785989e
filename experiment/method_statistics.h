#pragma once

// The numbers a summary gives for one condition, per method: the moments of a sample, Student's
// t quantile for confidence intervals, and each method's statistics in the order of its
// summaryColumns (method_table.h). Computed here, without a statistics library, so that every
// front end (the session, the Python module) gives the same numbers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "stimulus/field_names.h"

namespace kestrin {

// One condition's field values, in the order of kFieldNames.
using FieldValues = std::array<std::int32_t, kFieldCount>;

struct Moments {
    std::size_t n = 0;
    double mean = 0;
    double sd = 0;  // NaN below two values
    double se = 0;  // NaN below two values
};

// n, mean, SD with n - 1 in the denominator, SE = SD / sqrt(n).
Moments Describe(std::span<const double> values);

// The p quantile of Student's t distribution with degrees of freedom df (p in (0, 1), df >= 1):
// t(0.975, 1) = 12.7062, t(0.975, 10) = 2.2281. NaN outside those ranges.
double StudentTQuantile(double p, double degreesOfFreedom);

// mean, sd, se, veridical = 100 * ShaftLength / ComparisonLength (NaN for a zero comparison).
std::vector<double> MagnitudeStatistics(std::span<const double> values,
                                        const FieldValues& condition);

// pse = the mean final length, sd, se, ci_low and ci_high = pse -/+ t(0.975, n - 1) * se (NaN
// below two values), illusion_percent = (pse - ShaftLength) / ShaftLength * 100 (NaN for a zero
// shaft).
std::vector<double> AdjustmentStatistics(std::span<const double> values,
                                         const FieldValues& condition);

}  // namespace kestrin
