#pragma once

// The psychometric function of a forced-choice PSE task, fitted by maximum likelihood to one
// condition's trials:
//
//     P(longer | x) = lapse / 2 + (1 - lapse) * Phi((x - pse) / sd)
//
// x is the comparison length, pse the point of subjective equality (the 50 % point, whatever
// the lapse), sd the scale of the slope. The lapse rate is the share of trials on which the
// observer does not look and guesses, answering "longer" half the time: a PSE task has no
// correct answer, so its guesses are symmetric and the curve runs from lapse / 2 to
// 1 - lapse / 2. By default there is no lapse; it may be fixed, or fitted within 0..kMaxLapse.
//
// The JND is the 75 % point of the fitted curve minus the PSE (sd * Phi^-1(0.75) without a
// lapse). The log-likelihood is that of the single trials, sum of log P over "longer" answers
// and log (1 - P) over "shorter" ones (no binomial coefficients).
//
// The 95 % intervals come from a parametric bootstrap: kDefaultBootstrap data sets drawn from
// the fitted curve at the same lengths and numbers of trials, each fitted as the data were (a
// fitted lapse fitted again), the interval running from the 2.5 % to the 97.5 % point of the
// resamples' estimates by nearest rank (the ceil(0.025 B)-th and ceil(0.975 B)-th of B sorted
// values). The draws come from std::mt19937_64 seeded with the seed, one UnitDraw
// (trial_order.h) per trial, "longer" when below the curve's P: a seed draws the same resamples
// on every platform, and the intervals agree up to the rounding of the platform's erfc, exp and
// log.
//
// Lengths chosen by the answers (a staircase's) are not fixed, and their fit's SD runs small:
// resampled at the lengths shown, from a curve too steep, the PSE's interval would cover the
// truth far less often than 95 % (about 86 % for the default staircases, less for shallow
// observers). With an AdaptiveDesign each resample is drawn by running the design again,
// answering from the fitted curve, and the PSE's interval is studentized (bootstrap-t): the
// resamples' t = (PSE* - PSE) / SE*, SE* from each resample's own observed information, give
// PSE - t(97.5 %) SE .. PSE - t(2.5 %) SE, which follows the spread that a small SD hides. The
// SD's and JND's intervals stay the resamples' percentiles. A resample at a limit has t of its
// sign's infinity (0 for a step at the PSE itself). A resample without a maximum-likelihood
// estimate of its own counts at its limit: all "longer" as PSE -infinity, all "shorter" as
// +infinity, a falling one as a flat curve (PSE -infinity when at least half the answers are
// "longer", else +infinity), SD and JND +infinity for the three; a step (see Stepped) with its PSE
// and SD and JND 0. An end of an interval that falls on such a limit is infinite: the data do not
// bound it.
//
// Optimiser: Newton's method with a backtracking line search on (a, b) with
// z = a + b * (x - mean length), which for a lapse of 0 maximises a concave log-likelihood and
// so finds the one maximum from any start. A lapse takes the concavity: a step along the
// gradient is taken wherever the Hessian is not negative definite, and as data near a step can
// then have two maxima, the fit starts from the fit without a lapse, a probit regression and
// every curve of a grid through the lengths, and keeps the best. A fitted lapse
// maximises the profile likelihood over 0..kMaxLapse: a grid of steps of 0.01, then Brent's
// search about its best to 1e-7. A resample starts from its source's fit.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr double kMaxLapse = 0.1;
inline constexpr std::size_t kDefaultBootstrap = 1000;
// The bootstrap draws every trial of every resample: at most this many in all (seconds).
inline constexpr std::uint64_t kMaxBootstrapDraws = 1000000000;

// A refusal of input no fit can take: a length that is not finite, more "longer" answers than
// trials, a lapse outside 0..kMaxLapse, resamples of more than kMaxBootstrapDraws trials in
// all. what() says which.
class EPsychometricInput : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The trials of one comparison length. Lengths may repeat (their trials count together) and
// come in any order; a length without trials is ignored.
struct PsychometricPoint {
    double level = 0;
    std::uint64_t longer = 0;  // answers "comparison longer"
    std::uint64_t total = 0;   // trials
};

// The curve a resample's answers are drawn from.
struct PsychometricCurve {
    double pse = 0;
    double sd = 0;
    double lapse = 0;
};

// A design whose lengths follow the answers: fills trials (given empty) with one resample's
// lengths and "longer" counts, run against the curve, each answer "longer" when a UnitDraw of
// the generator is below the curve's P at the length shown.
using AdaptiveDesign =
    std::function<void(const PsychometricCurve& curve, std::mt19937_64& generator,
                       std::vector<PsychometricPoint>& trials)>;

struct PsychometricOptions {
    bool fitLapse = false;  // fit the lapse rate within 0..kMaxLapse
    double lapse = 0;       // the fixed lapse rate when not fitted, 0..kMaxLapse
    std::size_t bootstrap = kDefaultBootstrap;  // resamples; 0 gives no intervals
    std::uint64_t seed = 0;
    // How the data's lengths were chosen when the answers chose them; empty for fixed lengths.
    AdaptiveDesign design = {};
};

enum class FitStatus : std::uint8_t {
    Ok,
    NoTrials,    // no trial at all: every statistic NaN
    OneLevel,    // every trial at one length: no slope to fit, every statistic NaN
    AllLonger,   // every answer "longer": the PSE lies below the lengths shown, NaN
    AllShorter,  // every answer "shorter": the PSE lies above them, NaN
    // The answers switch from all "shorter" to all "longer" at one point (at most one length
    // between has both): the likelihood grows as the curve steepens into a step. PSE is the
    // step's place (that length, or the middle of the gap), SD and JND 0, no intervals.
    Stepped,
    // "Longer" does not grow with the length (the best curve falls, or is flat over the lengths
    // shown, as for answers that rise and fall again): every statistic NaN.
    Falling,
};

// "ok", "no trials", "one level", "all longer", "all shorter", "stepped", "falling".
std::string_view FitStatusName(FitStatus status);

struct Interval {
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = std::numeric_limits<double>::quiet_NaN();
};

struct PsychometricFit {
    FitStatus status = FitStatus::NoTrials;
    double pse = std::numeric_limits<double>::quiet_NaN();
    double sd = std::numeric_limits<double>::quiet_NaN();
    double jnd = std::numeric_limits<double>::quiet_NaN();
    double lapse = 0;  // the fixed or fitted rate
    double logLikelihood = std::numeric_limits<double>::quiet_NaN();
    std::uint64_t trials = 0;
    // NaN unless the status is Ok and resamples were asked for.
    Interval pseCi, sdCi, jndCi;
    std::size_t bootstrap = 0;            // resamples drawn
    std::size_t bootstrapDegenerate = 0;  // of them, those counted at a limit
};

// The curve: P(longer | level).
double PsychometricProbability(double level, double pse, double sd, double lapse);

// The fit of one condition's trials. Throws EPsychometricInput for input no fit can take; data
// without a maximum-likelihood estimate give the status that says why.
PsychometricFit FitPsychometric(std::span<const PsychometricPoint> points,
                                const PsychometricOptions& options = {});

}  // namespace kestrin
