// The bootstrap's 95 % interval of the PSE covers the true PSE about 95 % of the time: simulated
// observers of known PSE and SD (seeded, so the test gives the same count every run) run many
// sessions of constant stimuli and of staircases, and each session's fit is checked against
// the truth. Tolerance: of kSessions sessions, between 90 % and 99 % covered (a percentile
// bootstrap covers a little less than its nominal 95 % with this few trials: 92 and 93.5 %
// here). A count outside that says the intervals are too narrow or too wide. The sessions and
// resamples are few enough for seconds under the sanitizers.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "experiment/constant_stimuli.h"
#include "experiment/simulated_observer.h"
#include "experiment/staircase.h"

using namespace kestrin;

namespace {

constexpr std::size_t kSessions = 200;
constexpr std::size_t kResamples = 400;
constexpr double kTruePse = 104;
constexpr double kTrueSd = 6;

// A session without an estimate (a step, now and then, of 15 trials a length) has no interval
// and counts as not covered; nearly all must have one.
void ExpectCoverage(std::size_t covered, std::size_t fitted) {
    std::printf("%zu of %zu sessions fitted, %zu covered\n", fitted, kSessions, covered);
    EXPECT_GE(fitted, kSessions * 98 / 100);
    EXPECT_GE(covered, kSessions * 90 / 100);
    EXPECT_LE(covered, kSessions * 99 / 100);
}

bool Covers(const PsychometricFit& fit) {
    return fit.pseCi.low <= kTruePse && kTruePse <= fit.pseCi.high;
}

// Eight lengths from 85 to 127 px, 15 trials each.
TEST(FitCoverage, ConstantStimuli) {
    std::size_t covered = 0;
    std::size_t fitted = 0;
    for (std::uint64_t session = 0; session < kSessions; ++session) {
        SimulatedObserver observer(kTruePse, kTrueSd, 0, session);
        std::vector<LevelAnswer> answers;
        for (int repeat = 0; repeat < 15; ++repeat) {
            for (std::int32_t length = 85; length <= 127; length += 6) {
                answers.push_back({length, observer.AnswersLonger(length)});
            }
        }
        const PsychometricFit fit =
            FitPsychometric(TallyAnswers(answers), {.bootstrap = kResamples, .seed = session});
        fitted += fit.status == FitStatus::Ok ? 1 : 0;
        covered += Covers(fit) ? 1 : 0;
    }
    ExpectCoverage(covered, fitted);
}

// One condition of shaft length 100 with the default staircases; the fit takes all trials.
TEST(FitCoverage, Staircases) {
    const std::vector<std::int32_t> shafts{100};
    std::size_t covered = 0;
    std::size_t fitted = 0;
    for (std::uint64_t session = 0; session < kSessions; ++session) {
        SimulatedObserver observer(kTruePse, kTrueSd, 0, session);
        StaircaseRun run(shafts, session);
        std::vector<LevelAnswer> answers;
        while (!run.Finished()) {
            const std::int32_t length = run.Next().length;
            const bool longer = observer.AnswersLonger(length);
            run.Answer(longer);
            answers.push_back({length, longer});
        }
        const PsychometricFit fit =
            FitPsychometric(TallyAnswers(answers), {.bootstrap = kResamples, .seed = session});
        fitted += fit.status == FitStatus::Ok ? 1 : 0;
        covered += Covers(fit) ? 1 : 0;
    }
    ExpectCoverage(covered, fitted);
}

}  // namespace
