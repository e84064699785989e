#include "experiment/psychometric_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "experiment/normal_distribution.h"
#include "experiment/trial_order.h"

namespace kestrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kMaxIterations = 100;
// A curve that rises from Phi(-25) to Phi(25) between the two closest lengths is a step as far
// as the data can tell: further steepening only chases a limit.
constexpr double kStepSlope = 50;
// A curve that moves by less than this (in z) over all the lengths shown is flat: its 50 % point
// would lie far beyond them (answers that rise and fall again end so), so there is no PSE.
constexpr double kFlatRise = 1e-6;
// A fitted lapse: the profile likelihood on a grid of rates 0, 0.01 .. kMaxLapse, then Brent's
// search about the best of them, to within kLapseTolerance.
constexpr int kLapseGridSteps = 10;
constexpr double kLapseTolerance = 1e-7;

// One length's trials, the counts as doubles for the sums.
struct Level {
    double x = 0;
    double longer = 0;
    double total = 0;
};

struct Data {
    std::vector<Level> levels;  // by length, each length once, every one with trials
    double centre = 0;          // the trials' mean length: a and b are fitted about it
    double smallestGap = 0;     // between neighbouring lengths
    std::uint64_t trials = 0;
    std::uint64_t longer = 0;
};

Data Prepare(std::span<const PsychometricPoint> points) {
    std::vector<PsychometricPoint> sorted;
    for (const PsychometricPoint& point : points) {
        if (!std::isfinite(point.level)) {
            throw EPsychometricInput("a comparison length is not a finite number");
        }
        if (point.longer > point.total) {
            throw EPsychometricInput("a comparison length has " + std::to_string(point.longer) +
                                     " answers \"longer\" of " + std::to_string(point.total) +
                                     " trials");
        }
        if (point.total > 0) {
            sorted.push_back(point);
        }
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& left, const auto& right) { return left.level < right.level; });
    Data data;
    double lengthSum = 0;
    for (const PsychometricPoint& point : sorted) {
        if (data.levels.empty() || data.levels.back().x != point.level) {
            data.levels.push_back({point.level, 0, 0});
        }
        data.levels.back().longer += static_cast<double>(point.longer);
        data.levels.back().total += static_cast<double>(point.total);
        data.trials += point.total;
        data.longer += point.longer;
        lengthSum += point.level * static_cast<double>(point.total);
    }
    if (data.trials > 0) {
        data.centre = lengthSum / static_cast<double>(data.trials);
    }
    data.smallestGap = kInfinity;
    for (std::size_t i = 1; i < data.levels.size(); ++i) {
        data.smallestGap = std::min(data.smallestGap, data.levels[i].x - data.levels[i - 1].x);
    }
    return data;
}

// The log-likelihood at (a, b), with its gradient and Hessian.
struct Evaluation {
    double logLikelihood = 0;
    double ga = 0, gb = 0;
    double haa = 0, hab = 0, hbb = 0;
};

Evaluation Evaluate(const Data& data, double a, double b, double lapse) {
    const double guess = lapse / 2;
    const double seen = 1 - lapse;
    Evaluation e;
    for (const Level& level : data.levels) {
        const double u = level.x - data.centre;
        const double eta = a + b * u;
        // The smaller tail from erfc, the other as its complement, which loses nothing.
        double below = 0;
        double above = 0;
        if (eta < 0) {
            below = NormalCdf(eta);
            above = 1 - below;
        } else {
            above = NormalCdf(-eta);
            below = 1 - above;
        }
        const double p = guess + seen * below;
        const double q = guess + seen * above;
        const double shorter = level.total - level.longer;
        double r = 0;  // d logL / dP
        double s = 0;  // -d2 logL / dP2
        if (level.longer > 0) {
            e.logLikelihood += level.longer * std::log(p);
            r += level.longer / p;
            s += level.longer / (p * p);
        }
        if (shorter > 0) {
            e.logLikelihood += shorter * std::log(q);
            r -= shorter / q;
            s += shorter / (q * q);
        }
        const double slope = seen * std::exp(-0.5 * eta * eta) / std::sqrt(2 * std::numbers::pi);
        const double w1 = slope * r;
        const double w2 = -eta * slope * r - slope * slope * s;
        e.ga += w1;
        e.gb += w1 * u;
        e.haa += w2;
        e.hab += w2 * u;
        e.hbb += w2 * u * u;
    }
    return e;
}

struct Line {
    double a = 0;
    double b = 0;
    double logLikelihood = -kInfinity;
};

// Newton's method with backtracking from start. Where the Hessian is not negative definite
// (possible with a lapse), the step follows the gradient, scaled by the Hessian's diagonal.
Line Maximise(const Data& data, double lapse, Line start) {
    Line at = start;
    Evaluation e = Evaluate(data, at.a, at.b, lapse);
    at.logLikelihood = e.logLikelihood;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const double det = e.haa * e.hbb - e.hab * e.hab;
        double da = 0;
        double db = 0;
        if (e.haa < 0 && det > 0) {
            da = (-e.hbb * e.ga + e.hab * e.gb) / det;
            db = (e.hab * e.ga - e.haa * e.gb) / det;
        } else {
            da = e.ga / std::max(std::abs(e.haa), 1e-12);
            db = e.gb / std::max(std::abs(e.hbb), 1e-12);
        }
        const double rise = e.ga * da + e.gb * db;
        if (!(rise > 0)) {
            break;
        }
        // Rounding may leave the last steps a hair below the current value: tolerated.
        const double slack =
            8 * std::numeric_limits<double>::epsilon() * std::abs(at.logLikelihood);
        double t = 1;
        bool moved = false;
        for (int halving = 0; halving < 60; ++halving, t /= 2) {
            const Evaluation trial = Evaluate(data, at.a + t * da, at.b + t * db, lapse);
            if (trial.logLikelihood >= at.logLikelihood + 1e-4 * t * rise - slack) {
                e = trial;
                moved = true;
                break;
            }
        }
        if (!moved) {
            break;
        }
        at = {at.a + t * da, at.b + t * db, e.logLikelihood};
        if (std::abs(t * da) <= 1e-13 * (1 + std::abs(at.a)) &&
            std::abs(t * db) <= 1e-13 * std::abs(at.b) + 1e-300) {
            break;
        }
        if (at.b * data.smallestGap > 2 * kStepSlope) {
            break;  // a step: see kStepSlope
        }
    }
    return at;
}

// A start for Newton: the probits of the proportions (each nudged off 0 and 1) against the
// length, weighted by the trials, corrected for the lapse.
Line ProbitStart(const Data& data, double lapse) {
    double weight = 0;
    double zSum = 0;
    double uu = 0;
    double uz = 0;
    for (const Level& level : data.levels) {
        const double proportion = (level.longer + 0.5) / (level.total + 1);
        const double seen = std::clamp((proportion - lapse / 2) / (1 - lapse), 0.01, 0.99);
        const double z = NormalQuantile(seen);
        const double u = level.x - data.centre;
        weight += level.total;
        zSum += level.total * z;
        uu += level.total * u * u;
        uz += level.total * u * z;
    }
    const double b = uz / uu;
    if (b > 0 && std::isfinite(b)) {
        return {zSum / weight, b};
    }
    return {zSum / weight, 1 / std::sqrt(uu / weight)};
}

struct Estimate {
    FitStatus status = FitStatus::NoTrials;
    Line line;  // with the log-likelihood, or its limit for a step
    double lapse = 0;
    double pse = kNaN;
};

// The likelihood's limit for a step at a lapse: every answer on its side has 1 - lapse / 2, a
// length of both answers its proportion held to the curve's range.
double StepLogLikelihood(const Data& data, double lapse) {
    double logLikelihood = 0;
    for (const Level& level : data.levels) {
        const double shorter = level.total - level.longer;
        if (level.longer > 0 && shorter > 0) {
            const double p = std::clamp(level.longer / level.total, lapse / 2, 1 - lapse / 2);
            logLikelihood += level.longer * std::log(p) + shorter * std::log(1 - p);
        } else {
            logLikelihood += level.total * std::log(1 - lapse / 2);
        }
    }
    return logLikelihood;
}

// The answers switch from all "shorter" to all "longer" (rising) or back (falling) with at most
// one length of both between: no maximum-likelihood estimate exists. The PSE of a rising step.
FitStatus Separation(const Data& data, double& stepAt) {
    const auto& levels = data.levels;
    const std::size_t n = levels.size();
    std::size_t firstLonger = n, lastLonger = 0, firstShorter = n, lastShorter = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (levels[i].longer > 0) {
            firstLonger = std::min(firstLonger, i);
            lastLonger = i;
        }
        if (levels[i].longer < levels[i].total) {
            firstShorter = std::min(firstShorter, i);
            lastShorter = i;
        }
    }
    if (lastShorter <= firstLonger) {
        stepAt = (levels[lastShorter].x + levels[firstLonger].x) / 2;
        return FitStatus::Stepped;
    }
    if (lastLonger <= firstShorter) {
        return FitStatus::Falling;
    }
    return FitStatus::Ok;
}

Estimate EstimateAt(const Data& data, double lapse, Line start) {
    Estimate estimate;
    estimate.lapse = lapse;
    estimate.line = Maximise(data, lapse, start);
    const Line& line = estimate.line;
    const double range = data.levels.back().x - data.levels.front().x;
    if (!(line.b * range > kFlatRise)) {
        estimate.status = FitStatus::Falling;
    } else if (line.b * data.smallestGap > kStepSlope) {
        estimate.status = FitStatus::Stepped;
        estimate.pse = data.centre - line.a / line.b;
    } else {
        estimate.status = FitStatus::Ok;
        estimate.pse = data.centre - line.a / line.b;
    }
    return estimate;
}

// A lapse takes the likelihood's concavity, and data near a step can then have two maxima: a
// fit of the data themselves starts from the fit without a lapse (the one maximum there), the
// probit start and every curve of a grid through the lengths (the PSE at each length and
// between two, the SD half and twice the smallest gap and a quarter of the range), and keeps
// the best. A resample starts from its source's fit.
Line BestLine(const Data& data, double lapse, const Line* start) {
    if (start) {
        return Maximise(data, lapse, *start);
    }
    const Line withoutLapse = Maximise(data, 0, ProbitStart(data, 0));
    if (lapse == 0) {
        return withoutLapse;
    }
    Line best = Maximise(data, lapse, withoutLapse);
    const auto keepBest = [&](const Line& from) {
        const Line line = Maximise(data, lapse, from);
        if (line.logLikelihood > best.logLikelihood) {
            best = line;
        }
    };
    keepBest(ProbitStart(data, lapse));
    const double range = data.levels.back().x - data.levels.front().x;
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        for (const bool between : {false, true}) {
            if (between && i + 1 == data.levels.size()) {
                continue;
            }
            const double pse =
                between ? (data.levels[i].x + data.levels[i + 1].x) / 2 : data.levels[i].x;
            for (const double sd : {data.smallestGap / 2, 2 * data.smallestGap, range / 4}) {
                keepBest({(data.centre - pse) / sd, 1 / sd});
            }
        }
    }
    return best;
}

// The rate of highest profile likelihood within low..high by Brent's method (golden sections
// sped up by parabolic steps, as Forsythe, Malcolm and Moler's fmin), each fit starting from
// the best so far.
Estimate ProfileLapse(const Data& data, double low, double high, Line start) {
    Line best = start;
    best.logLikelihood = -kInfinity;
    double bestLapse = low;
    // The negative profile log-likelihood, which the search minimises.
    const auto cost = [&](double lapse) {
        const Line line = Maximise(data, lapse, best.logLikelihood > -kInfinity ? best : start);
        if (line.logLikelihood > best.logLikelihood) {
            best = line;
            bestLapse = lapse;
        }
        return -line.logLikelihood;
    };
    const double golden = (3 - std::sqrt(5.0)) / 2;
    double x = low + golden * (high - low);
    double w = x;
    double v = x;
    double fx = cost(x);
    double fw = fx;
    double fv = fx;
    double d = 0;
    double e = 0;
    for (;;) {
        const double middle = (low + high) / 2;
        const double tol1 =
            std::numeric_limits<double>::epsilon() * std::abs(x) + kLapseTolerance / 3;
        const double tol2 = 2 * tol1;
        if (std::abs(x - middle) <= tol2 - (high - low) / 2) {
            break;
        }
        bool parabolic = false;
        if (std::abs(e) > tol1) {
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) {
                p = -p;
            }
            q = std::abs(q);
            r = e;
            e = d;
            if (std::abs(p) < std::abs(q * r / 2) && p > q * (low - x) && p < q * (high - x)) {
                d = p / q;
                const double u = x + d;
                if (u - low < tol2 || high - u < tol2) {
                    d = x < middle ? tol1 : -tol1;
                }
                parabolic = true;
            }
        }
        if (!parabolic) {
            e = (x >= middle ? low : high) - x;
            d = golden * e;
        }
        const double u = x + (std::abs(d) >= tol1 ? d : (d > 0 ? tol1 : -tol1));
        const double fu = cost(u);
        if (fu <= fx) {
            (u >= x ? low : high) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? low : high) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    // The search closes in on an end without reaching it: a rate at an end is taken there.
    for (const double end : {0.0, kMaxLapse}) {
        if (std::abs(bestLapse - end) <= 2 * kLapseTolerance) {
            cost(end);
        }
    }
    return EstimateAt(data, bestLapse, best);
}

// The data's estimate, from start when given (a resample starts from its source's fit).
Estimate EstimateOf(const Data& data, const PsychometricOptions& options, const Line* start) {
    Estimate estimate;
    estimate.lapse = options.fitLapse ? 0 : options.lapse;
    if (data.trials == 0) {
        return estimate;
    }
    if (data.longer == data.trials) {
        estimate.status = FitStatus::AllLonger;
        return estimate;
    }
    if (data.longer == 0) {
        estimate.status = FitStatus::AllShorter;
        return estimate;
    }
    if (data.levels.size() == 1) {
        estimate.status = FitStatus::OneLevel;
        return estimate;
    }
    // Separated data are best fitted by a step, and without a lapse when it is fitted.
    estimate.status = Separation(data, estimate.pse);
    if (estimate.status != FitStatus::Ok) {
        estimate.line.logLikelihood = StepLogLikelihood(data, estimate.lapse);
        return estimate;
    }
    if (!options.fitLapse) {
        return EstimateAt(data, options.lapse, BestLine(data, options.lapse, start));
    }
    if (start) {
        return ProfileLapse(data, 0, kMaxLapse, *start);
    }
    // The profile likelihood on a grid of rates, each from every start, then refined about the
    // best of them.
    Line best;
    double bestLapse = 0;
    for (int step = 0; step <= kLapseGridSteps; ++step) {
        const double lapse = kMaxLapse * step / kLapseGridSteps;
        const Line line = BestLine(data, lapse, nullptr);
        if (line.logLikelihood > best.logLikelihood) {
            best = line;
            bestLapse = lapse;
        }
    }
    const double cell = kMaxLapse / kLapseGridSteps;
    return ProfileLapse(data, std::max(0.0, bestLapse - cell),
                        std::min(kMaxLapse, bestLapse + cell), best);
}

double JndOf(double sd, double lapse) {
    return sd * NormalQuantile((0.75 - lapse / 2) / (1 - lapse));
}

// What a resample's estimate counts as in the intervals: see the header.
struct Sample {
    double pse, sd, jnd;
};

Sample SampleOf(const Estimate& estimate, const Data& data) {
    switch (estimate.status) {
        case FitStatus::Ok: {
            const double sd = 1 / estimate.line.b;
            return {estimate.pse, sd, JndOf(sd, estimate.lapse)};
        }
        case FitStatus::Stepped:
            return {estimate.pse, 0, 0};
        case FitStatus::AllLonger:
            return {-kInfinity, kInfinity, kInfinity};
        case FitStatus::Falling:
            // As a flat curve: its 50 % point lies beyond the lengths, on the side the answers
            // lean away from.
            return {2 * data.longer >= data.trials ? -kInfinity : kInfinity, kInfinity, kInfinity};
        case FitStatus::AllShorter:
        // A resample at its source's lengths has trials at two of them; a design's at one
        // (a staircase of a single trial) bounds the PSE no more than one all "shorter".
        case FitStatus::NoTrials:
        case FitStatus::OneLevel:
            break;
    }
    return {kInfinity, kInfinity, kInfinity};
}

// Nearest rank: the ceil(0.025 B)-th and ceil(0.975 B)-th of the B sorted values.
Interval PercentileInterval(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    const std::size_t count = values.size();
    return {values[(25 * count + 999) / 1000 - 1], values[(975 * count + 999) / 1000 - 1]};
}

// The PSE's standard error at an estimate: the delta method on PSE = centre - a / b with the
// covariance of (a, b) the inverse of the observed information, the lapse held. NaN where the
// information is not positive definite.
double PseStandardError(const Data& data, const Estimate& estimate) {
    const Line& line = estimate.line;
    const Evaluation e = Evaluate(data, line.a, line.b, estimate.lapse);
    const double det = e.haa * e.hbb - e.hab * e.hab;
    if (!(e.haa < 0 && det > 0)) {
        return kNaN;
    }
    const double ga = -1 / line.b;
    const double gb = line.a / (line.b * line.b);
    // (-H)^-1 = [-hbb, hab; hab, -haa] / det
    const double variance = (-ga * ga * e.hbb + 2 * ga * gb * e.hab - gb * gb * e.haa) / det;
    return variance > 0 ? std::sqrt(variance) : kNaN;
}

// A resample's t = (PSE* - PSE) / SE*; a resample without an SE of its own (at a limit, a step)
// is as far out as its side allows.
double StudentizedOf(const Estimate& again, const Data& resample, double resamplePse, double pse) {
    const double difference = resamplePse - pse;
    if (again.status == FitStatus::Ok) {
        const double se = PseStandardError(resample, again);
        if (se > 0) {
            return difference / se;
        }
    }
    return difference > 0 ? kInfinity : (difference < 0 ? -kInfinity : 0);
}

// PSE - t(97.5 %) SE .. PSE - t(2.5 %) SE, by the nearest ranks of the resamples' t.
Interval StudentizedInterval(std::vector<double>& ts, double pse, double se) {
    if (!(se > 0)) {
        return {-kInfinity, kInfinity};
    }
    const Interval t = PercentileInterval(ts);
    const auto end = [&](double quantile) {
        return std::isinf(quantile) ? -quantile : pse - quantile * se;
    };
    return {end(t.high), end(t.low)};
}

// One resample at the data's own lengths and numbers of trials, into resample.
void ResampleFixed(const Data& data, std::span<const double> probabilities,
                   std::mt19937_64& generator, Data& resample) {
    resample.longer = 0;
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        std::uint64_t longer = 0;
        const auto total = static_cast<std::uint64_t>(data.levels[i].total);
        for (std::uint64_t trial = 0; trial < total; ++trial) {
            longer += UnitDraw(generator) < probabilities[i] ? 1U : 0U;
        }
        resample.levels[i].longer = static_cast<double>(longer);
        resample.longer += longer;
    }
}

}  // namespace

std::string_view FitStatusName(FitStatus status) {
    switch (status) {
        case FitStatus::Ok:
            return "ok";
        case FitStatus::NoTrials:
            return "no trials";
        case FitStatus::OneLevel:
            return "one level";
        case FitStatus::AllLonger:
            return "all longer";
        case FitStatus::AllShorter:
            return "all shorter";
        case FitStatus::Stepped:
            return "stepped";
        case FitStatus::Falling:
            return "falling";
    }
    return "";
}

double PsychometricProbability(double level, double pse, double sd, double lapse) {
    return lapse / 2 + (1 - lapse) * NormalCdf((level - pse) / sd);
}

PsychometricFit FitPsychometric(std::span<const PsychometricPoint> points,
                                const PsychometricOptions& options) {
    if (!(options.lapse >= 0 && options.lapse <= kMaxLapse)) {
        throw EPsychometricInput("the lapse rate is not within 0 to 0.1");
    }
    const Data data = Prepare(points);
    const Estimate estimate = EstimateOf(data, options, nullptr);
    PsychometricFit fit;
    fit.status = estimate.status;
    fit.lapse = estimate.lapse;
    fit.trials = data.trials;
    switch (estimate.status) {
        case FitStatus::Ok:
            break;
        case FitStatus::Stepped:
            fit.pse = estimate.pse;
            fit.sd = 0;
            fit.jnd = 0;
            fit.logLikelihood = estimate.line.logLikelihood;
            return fit;
        case FitStatus::AllLonger:
        case FitStatus::AllShorter:
            // The limit, as the curve moves beyond the lengths: every answer as given.
            fit.logLikelihood = static_cast<double>(data.trials) * std::log(1 - fit.lapse / 2);
            return fit;
        case FitStatus::NoTrials:
        case FitStatus::OneLevel:
        case FitStatus::Falling:
            return fit;
    }
    fit.pse = estimate.pse;
    fit.sd = 1 / estimate.line.b;
    fit.jnd = JndOf(fit.sd, estimate.lapse);
    fit.logLikelihood = estimate.line.logLikelihood;
    if (options.bootstrap == 0) {
        return fit;
    }
    if (data.trials > kMaxBootstrapDraws / options.bootstrap) {
        throw EPsychometricInput(std::to_string(options.bootstrap) + " resamples of " +
                                 std::to_string(data.trials) +
                                 " trials would draw more than 10^9 answers");
    }

    // A design draws its own lengths; fixed ones are drawn at the data's.
    std::vector<double> probabilities;
    if (!options.design) {
        for (const Level& level : data.levels) {
            probabilities.push_back(
                PsychometricProbability(level.x, fit.pse, fit.sd, estimate.lapse));
        }
    }
    const PsychometricCurve curve{fit.pse, fit.sd, estimate.lapse};
    std::mt19937_64 generator(options.seed);
    Data resample = data;
    std::vector<PsychometricPoint> trials;
    std::vector<double> pses, sds, jnds, ts;
    for (std::size_t r = 0; r < options.bootstrap; ++r) {
        if (options.design) {
            trials.clear();
            options.design(curve, generator, trials);
            resample = Prepare(trials);
        } else {
            ResampleFixed(data, probabilities, generator, resample);
        }
        // The start is the source's curve, moved to the resample's centre.
        Line start = estimate.line;
        start.a += start.b * (resample.centre - data.centre);
        const Estimate again = EstimateOf(resample, options, &start);
        if (again.status != FitStatus::Ok) {
            ++fit.bootstrapDegenerate;
        }
        const Sample sample = SampleOf(again, resample);
        pses.push_back(sample.pse);
        sds.push_back(sample.sd);
        jnds.push_back(sample.jnd);
        if (options.design) {
            ts.push_back(StudentizedOf(again, resample, sample.pse, fit.pse));
        }
    }
    fit.bootstrap = options.bootstrap;
    fit.pseCi = options.design ? StudentizedInterval(ts, fit.pse, PseStandardError(data, estimate))
                               : PercentileInterval(pses);
    fit.sdCi = PercentileInterval(sds);
    fit.jndCi = PercentileInterval(jnds);
    return fit;
}

}  // namespace kestrin
