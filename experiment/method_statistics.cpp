#include "experiment/method_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kConfidence = 0.975;  // two-sided 95 %

// 1, or for values whose sums could overflow the largest distance from centre, which they are
// divided by first: the largest doubles still have a finite mean and SD, and others are summed
// as they are.
double ScaleFor(std::span<const double> values, double centre) {
    double largest = 0;
    for (const double value : values) {
        largest = std::max(largest, std::abs(value - centre));
    }
    return largest > 1e150 ? largest : 1;
}

double LogGamma(double x) {
    int sign = 0;
    // The reentrant form: the plain one sets the global signgam, which threads would share.
    return lgamma_r(x, &sign);
}

// The continued fraction of the regularised incomplete beta function (modified Lentz), for
// x below (a + 1) / (a + b + 2), where it converges fast.
double BetaFraction(double x, double a, double b) {
    constexpr double kTiny = 1e-300;
    constexpr int kMostTerms = 100000;
    const auto kept = [](double value) { return std::abs(value) < kTiny ? kTiny : value; };
    double c = 1;
    double d = 1 / kept(1 - (a + b) * x / (a + 1));
    double fraction = d;
    for (int m = 1; m <= kMostTerms; ++m) {
        const double even = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
        d = 1 / kept(1 + even * d);
        c = kept(1 + even / c);
        fraction *= d * c;
        const double odd = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
        d = 1 / kept(1 + odd * d);
        c = kept(1 + odd / c);
        const double change = d * c;
        fraction *= change;
        if (std::abs(change - 1) < 1e-16) {
            break;
        }
    }
    return fraction;
}

// I_x(a, b).
double RegularizedBeta(double x, double a, double b) {
    if (x <= 0) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    const double front = std::exp(LogGamma(a + b) - LogGamma(a) - LogGamma(b) + a * std::log(x) +
                                  b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) {
        return front * BetaFraction(x, a, b) / a;
    }
    return 1 - front * BetaFraction(1 - x, b, a) / b;
}

}  // namespace

Moments Describe(std::span<const double> values) {
    Moments moments{values.size(), kNaN, kNaN, kNaN};
    if (values.empty()) {
        return moments;
    }
    const auto n = static_cast<double>(values.size());
    const double scale = ScaleFor(values, 0);
    double sum = 0;
    for (const double value : values) {
        sum += value / scale;
    }
    moments.mean = sum / n * scale;
    if (values.size() > 1) {
        const double spread = ScaleFor(values, moments.mean);
        double squares = 0;
        for (const double value : values) {
            const double deviation = (value - moments.mean) / spread;
            squares += deviation * deviation;
        }
        moments.sd = std::sqrt(squares / (n - 1)) * spread;
        moments.se = moments.sd / std::sqrt(n);
    }
    return moments;
}

double StudentTQuantile(double p, double degreesOfFreedom) {
    if (!(p > 0 && p < 1) || !(degreesOfFreedom >= 1) || std::isinf(degreesOfFreedom)) {
        return kNaN;
    }
    if (p < 0.5) {
        return -StudentTQuantile(1 - p, degreesOfFreedom);
    }
    // P(|T| < t) = I_y(1/2, df/2) with y = t^2 / (df + t^2), rising with y: bisect y for
    // 2p - 1, then t = sqrt(df y / (1 - y)).
    const double wanted = 2 * p - 1;
    double low = 0;
    double high = 1;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        if (middle <= low || middle >= high) {
            break;
        }
        (RegularizedBeta(middle, 0.5, degreesOfFreedom / 2) < wanted ? low : high) = middle;
    }
    const double y = (low + high) / 2;
    return std::sqrt(degreesOfFreedom * y / (1 - y));
}

std::vector<double> MagnitudeStatistics(std::span<const double> values,
                                        const FieldValues& condition) {
    const Moments moments = Describe(values);
    const std::int32_t comparison = condition[FieldIndex(Field::ComparisonLength)];
    const double veridical =
        comparison == 0 ? kNaN : 100.0 * condition[FieldIndex(Field::ShaftLength)] / comparison;
    return {moments.mean, moments.sd, moments.se, veridical};
}

std::vector<double> AdjustmentStatistics(std::span<const double> values,
                                         const FieldValues& condition) {
    const Moments moments = Describe(values);
    double low = kNaN;
    double high = kNaN;
    if (moments.n > 1) {
        const double half =
            StudentTQuantile(kConfidence, static_cast<double>(moments.n - 1)) * moments.se;
        low = moments.mean - half;
        high = moments.mean + half;
    }
    const std::int32_t shaft = condition[FieldIndex(Field::ShaftLength)];
    const double illusion = shaft == 0 ? kNaN : (moments.mean - shaft) / shaft * 100;
    return {moments.mean, moments.sd, moments.se, low, high, illusion};
}

}  // namespace kestrin
