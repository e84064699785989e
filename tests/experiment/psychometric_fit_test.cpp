// The psychometric fit: the normal distribution it stands on, exact recovery of known curves,
// what degenerate data give, the refusals, and the bootstrap's intervals from a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "experiment/normal_distribution.h"
#include "experiment/psychometric_fit.h"

using namespace kestrin;

namespace {

constexpr double kQuartile = 0.6744897501960817;  // Phi^-1(0.75)

TEST(NormalDistribution, KnownValuesAndTails) {
    struct Case {
        double z, p;
    };
    // Values of Phi to 16 digits (published tables; the tails by erfc's series).
    for (const Case& c :
         {Case{0, 0.5}, Case{1, 0.8413447460685429}, Case{-1.959963984540054, 0.025},
          Case{kQuartile, 0.75}, Case{-5, 2.866515718791939e-7}, Case{-10, 7.619853024160527e-24},
          Case{-37, 5.725571222524e-300}}) {
        EXPECT_NEAR(NormalCdf(c.z) / c.p, 1, 1e-12) << c.z;
        EXPECT_NEAR(NormalQuantile(c.p), c.z, 1e-12 * (1 + std::abs(c.z))) << c.p;
    }
    EXPECT_NEAR(NormalCdf(10), 1, 1e-16);
    EXPECT_EQ(NormalQuantile(0), -INFINITY);
    EXPECT_EQ(NormalQuantile(1), INFINITY);
    EXPECT_TRUE(std::isnan(NormalQuantile(1.5)));
    EXPECT_TRUE(std::isnan(NormalQuantile(NAN)));
    // Back from Phi as far as its value keeps the digits: the upper tail's 1 - p loses them.
    for (double z = -37; z <= 3; z += 0.25) {
        EXPECT_NEAR(NormalQuantile(NormalCdf(z)), z, 1e-14 * (1 + std::abs(z))) << z;
    }
}

// Expected counts of a known curve with 10^9 trials per length: what the curve says, to a
// billionth.
std::vector<PsychometricPoint> Noiseless(std::span<const double> levels, double pse, double sd,
                                         double lapse) {
    std::vector<PsychometricPoint> points;
    for (const double level : levels) {
        const std::uint64_t total = 1000000000;
        const double p = PsychometricProbability(level, pse, sd, lapse);
        points.push_back({level, static_cast<std::uint64_t>(std::llround(p * 1e9)), total});
    }
    return points;
}

TEST(PsychometricFit, RecoversANoiselessCurve) {
    struct Case {
        std::vector<double> levels;
        double pse, sd, lapse;
        bool fitLapse;
    };
    const std::vector<double> sweep{85, 91, 97, 103, 109, 115, 121, 127};
    for (const Case& c : {
             Case{sweep, 105, 8, 0, false},
             Case{sweep, 96.5, 3, 0, false},                      // steep, off the middle
             Case{{60, 140}, 101, 20, 0, false},                  // two lengths are enough
             Case{{98, 99, 100, 101, 102}, 100.2, 40, 0, false},  // shallow beside the lengths
             Case{sweep, 110, 6, 0.04, false},                    // a fixed lapse
             Case{sweep, 100, 10, 0.06, true},                    // a fitted lapse
             Case{sweep, 100, 10, 0, true},                       // fitted, and there is none
         }) {
        PsychometricOptions options{
            .fitLapse = c.fitLapse, .lapse = c.fitLapse ? 0 : c.lapse, .bootstrap = 0};
        const PsychometricFit fit =
            FitPsychometric(Noiseless(c.levels, c.pse, c.sd, c.lapse), options);
        SCOPED_TRACE(testing::Message()
                     << "pse " << c.pse << ", sd " << c.sd << ", lapse " << c.lapse);
        ASSERT_EQ(fit.status, FitStatus::Ok);
        EXPECT_NEAR(fit.pse, c.pse, 1e-4);
        EXPECT_NEAR(fit.sd / c.sd, 1, 1e-5);
        EXPECT_NEAR(fit.lapse, c.lapse, 1e-6);
        // The 75 % point of the fitted curve.
        EXPECT_NEAR(PsychometricProbability(fit.pse + fit.jnd, fit.pse, fit.sd, fit.lapse), 0.75,
                    1e-12);
        EXPECT_EQ(fit.trials, c.levels.size() * 1000000000ULL);
        EXPECT_TRUE(std::isnan(fit.pseCi.low));
    }
}

TEST(PsychometricFit, JndIsTheQuartileOfTheSdWithoutALapse) {
    const std::vector<PsychometricPoint> points{{90, 2, 20}, {100, 9, 20}, {110, 17, 20}};
    const PsychometricFit fit = FitPsychometric(points, {.bootstrap = 0});
    ASSERT_EQ(fit.status, FitStatus::Ok);
    EXPECT_DOUBLE_EQ(fit.jnd, fit.sd * kQuartile);
    EXPECT_EQ(fit.lapse, 0);
    EXPECT_EQ(fit.trials, 60U);
}

// A length given twice counts once with both its trials, in any order, and a length without
// trials counts not at all.
TEST(PsychometricFit, LengthsAreMergedAndOrderDoesNotMatter) {
    const std::vector<PsychometricPoint> merged{{90, 2, 20}, {100, 9, 20}, {110, 17, 20}};
    const std::vector<PsychometricPoint> split{{110, 10, 12}, {100, 9, 20}, {90, 0, 0},
                                               {90, 2, 20},   {110, 7, 8},  {130, 0, 0}};
    const PsychometricFit a = FitPsychometric(merged, {.bootstrap = 50, .seed = 3});
    const PsychometricFit b = FitPsychometric(split, {.bootstrap = 50, .seed = 3});
    EXPECT_DOUBLE_EQ(a.pse, b.pse);
    EXPECT_DOUBLE_EQ(a.sd, b.sd);
    EXPECT_DOUBLE_EQ(a.logLikelihood, b.logLikelihood);
    EXPECT_DOUBLE_EQ(a.pseCi.low, b.pseCi.low);
    EXPECT_DOUBLE_EQ(a.pseCi.high, b.pseCi.high);
}

TEST(PsychometricFit, DataWithoutAnEstimateSayWhy) {
    struct Case {
        const char* what;
        std::vector<PsychometricPoint> points;
        FitStatus status;
        double pse;            // NaN: none
        double logLikelihood;  // NaN: none
    };
    const double none = NAN;
    const double mixed = 3 * std::log(0.3) + 7 * std::log(0.7);
    for (const Case& c : {
             Case{"nothing", {}, FitStatus::NoTrials, none, none},
             Case{"no trials", {{100, 0, 0}, {110, 0, 0}}, FitStatus::NoTrials, none, none},
             Case{"one length", {{100, 3, 10}}, FitStatus::OneLevel, none, none},
             Case{"all longer", {{90, 5, 5}, {110, 5, 5}}, FitStatus::AllLonger, none, 0},
             Case{"all shorter", {{90, 0, 5}, {110, 0, 5}}, FitStatus::AllShorter, none, 0},
             Case{"a gap", {{90, 0, 5}, {100, 0, 5}, {110, 5, 5}}, FitStatus::Stepped, 105, 0},
             Case{"one length between",
                  {{90, 0, 5}, {100, 3, 10}, {110, 5, 5}},
                  FitStatus::Stepped,
                  100,
                  mixed},
             Case{"falling steps", {{90, 5, 5}, {110, 0, 5}}, FitStatus::Falling, none, none},
             Case{"falling",
                  {{90, 8, 10}, {100, 5, 10}, {110, 2, 10}},
                  FitStatus::Falling,
                  none,
                  none},
             // The best curve is flat: a PSE would lie beyond any length, so there is none.
             Case{"flat", {{90, 0, 4}, {100, 1, 4}, {110, 0, 4}}, FitStatus::Falling, none, none},
         }) {
        SCOPED_TRACE(c.what);
        const PsychometricFit fit = FitPsychometric(c.points);
        EXPECT_EQ(fit.status, c.status);
        if (std::isnan(c.pse)) {
            EXPECT_TRUE(std::isnan(fit.pse));
            EXPECT_TRUE(std::isnan(fit.sd));
            EXPECT_TRUE(std::isnan(fit.jnd));
        } else {
            EXPECT_DOUBLE_EQ(fit.pse, c.pse);
            EXPECT_EQ(fit.sd, 0);
            EXPECT_EQ(fit.jnd, 0);
        }
        if (std::isnan(c.logLikelihood)) {
            EXPECT_TRUE(std::isnan(fit.logLikelihood));
        } else {
            EXPECT_NEAR(fit.logLikelihood, c.logLikelihood, 1e-12);
        }
        EXPECT_TRUE(std::isnan(fit.pseCi.low) && std::isnan(fit.pseCi.high));
        EXPECT_EQ(fit.bootstrap, 0U);
    }
}

TEST(PsychometricFit, RefusesWhatNoFitTakes) {
    struct Case {
        std::vector<PsychometricPoint> points;
        PsychometricOptions options;
        const char* message;
    };
    for (const Case& c : {
             Case{{{100, 6, 5}}, {}, "a comparison length has 6 answers \"longer\" of 5 trials"},
             Case{{{NAN, 1, 5}}, {}, "a comparison length is not a finite number"},
             Case{{{INFINITY, 1, 5}}, {}, "a comparison length is not a finite number"},
             Case{{{100, 1, 5}}, {.lapse = 0.2}, "the lapse rate is not within 0 to 0.1"},
             Case{{{100, 1, 5}}, {.lapse = -0.01}, "the lapse rate is not within 0 to 0.1"},
             Case{{{100, 1, 5}}, {.lapse = NAN}, "the lapse rate is not within 0 to 0.1"},
             Case{{{90, 1, 500000}, {100, 3, 500001}},
                  {.bootstrap = 1000},
                  "1000 resamples of 1000001 trials would draw more than 10^9 answers"},
         }) {
        try {
            FitPsychometric(c.points, c.options);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EPsychometricInput& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(PsychometricFit, StatusNames) {
    EXPECT_EQ(FitStatusName(FitStatus::Ok), "ok");
    EXPECT_EQ(FitStatusName(FitStatus::NoTrials), "no trials");
    EXPECT_EQ(FitStatusName(FitStatus::OneLevel), "one level");
    EXPECT_EQ(FitStatusName(FitStatus::AllLonger), "all longer");
    EXPECT_EQ(FitStatusName(FitStatus::AllShorter), "all shorter");
    EXPECT_EQ(FitStatusName(FitStatus::Stepped), "stepped");
    EXPECT_EQ(FitStatusName(FitStatus::Falling), "falling");
}

const std::vector<PsychometricPoint> kSession{{85, 0, 15},   {91, 1, 15},   {97, 4, 15},
                                              {103, 6, 15},  {109, 10, 15}, {115, 13, 15},
                                              {121, 15, 15}, {127, 15, 15}};

TEST(PsychometricBootstrap, TheSeedGivesTheIntervals) {
    const PsychometricFit fit = FitPsychometric(kSession, {.seed = 11});
    ASSERT_EQ(fit.status, FitStatus::Ok);
    EXPECT_EQ(fit.bootstrap, kDefaultBootstrap);
    EXPECT_EQ(kDefaultBootstrap, 1000U);
    for (const auto& [estimate, interval] :
         {std::pair{fit.pse, fit.pseCi}, {fit.sd, fit.sdCi}, {fit.jnd, fit.jndCi}}) {
        EXPECT_LT(interval.low, estimate);
        EXPECT_GT(interval.high, estimate);
    }
    const PsychometricFit again = FitPsychometric(kSession, {.seed = 11});
    EXPECT_EQ(again.pseCi.low, fit.pseCi.low);
    EXPECT_EQ(again.pseCi.high, fit.pseCi.high);
    EXPECT_EQ(again.sdCi.high, fit.sdCi.high);
    const PsychometricFit other = FitPsychometric(kSession, {.seed = 12});
    EXPECT_NE(other.pseCi.low, fit.pseCi.low);
    EXPECT_EQ(other.pse, fit.pse);
    // The draws are the generator's own output, so these hold on every platform to the
    // rounding of erfc, exp and log.
    EXPECT_NEAR(fit.pseCi.low, 101.53416973535637, 1e-9);
    EXPECT_NEAR(fit.pseCi.high, 107.08463227191125, 1e-9);
}

// With few trials many resamples have no estimate of their own: they count at their limits,
// and an end that falls on one is infinite. Here a shallow rise, whose resamples are often all
// "longer" (PSE -infinity, SD +infinity) or a step (SD 0).
TEST(PsychometricBootstrap, ResamplesWithoutAnEstimateCountAtTheirLimits) {
    const std::vector<PsychometricPoint> points{{90, 2, 3}, {100, 3, 3}, {110, 2, 3}, {120, 3, 3}};
    const PsychometricFit fit = FitPsychometric(points, {.bootstrap = 200, .seed = 5});
    ASSERT_EQ(fit.status, FitStatus::Ok);
    EXPECT_EQ(fit.bootstrap, 200U);
    EXPECT_GT(fit.bootstrapDegenerate, 10U);
    EXPECT_EQ(fit.pseCi.low, -INFINITY);
    EXPECT_TRUE(std::isfinite(fit.pseCi.high));
    EXPECT_EQ(fit.sdCi.low, 0);
    EXPECT_EQ(fit.sdCi.high, INFINITY);
    EXPECT_EQ(fit.jndCi.low, 0);
    EXPECT_EQ(fit.jndCi.high, INFINITY);
}

TEST(PsychometricBootstrap, AFittedLapseIsFittedAgainInEveryResample) {
    const PsychometricFit fixed = FitPsychometric(kSession, {.bootstrap = 100, .seed = 2});
    const PsychometricFit fitted =
        FitPsychometric(kSession, {.fitLapse = true, .bootstrap = 100, .seed = 2});
    ASSERT_EQ(fitted.status, FitStatus::Ok);
    EXPECT_GE(fitted.lapse, 0);
    EXPECT_LE(fitted.lapse, kMaxLapse);
    EXPECT_GE(fitted.logLikelihood, fixed.logLikelihood - 1e-9);
    EXPECT_LT(fitted.pseCi.low, fitted.pse);
    EXPECT_GT(fitted.pseCi.high, fitted.pse);
}

}  // namespace
