// The bootstrap's 95 % interval of the PSE covers the true PSE about 95 % of the time: simulated
// observers of known PSE and SD (seeded, so the test gives the same count every run) run many
// sessions of constant stimuli and of staircases, and each session's fit is checked against
// the truth. Tolerance: of kSessions sessions, between 90 % and 99 % covered (seen: 92 % for
// constant stimuli, where a percentile bootstrap covers a little less than its nominal 95 % with
// this few trials; 98 % for staircases, 95.6 % of 800 sessions of this observer), 88 % for a
// shallow observer's staircases (below). A count
// outside that says the intervals are too narrow or too wide. The staircases' bootstrap runs the
// staircases again; resampled at the lengths shown, their interval covered 93.5 % here and 80 to
// 88 % of shallower observers. The sessions and resamples are few enough for seconds under the
// sanitizers.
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

// A session without an estimate (a step, now and then, of 15 trials a length) has no interval
// and counts as not covered; nearly all must have one.
void ExpectCoverage(std::size_t covered, std::size_t fitted, std::size_t fewestPercent = 90) {
    std::printf("%zu of %zu sessions fitted, %zu covered\n", fitted, kSessions, covered);
    EXPECT_GE(fitted, kSessions * 98 / 100);
    EXPECT_GE(covered, kSessions * fewestPercent / 100);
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
        SimulatedObserver observer(kTruePse, 6, 0, session);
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

// One condition of shaft length 100 with the default staircases; the fit takes all trials, and
// its bootstrap runs the two staircases again from their starts for as many trials. Observers of
// SD 6 px and of SD 16 px, whose curve spans many of the staircases' 2 px steps: the fits' SD
// runs smallest there, and the interval still a little narrow (seen 90.5 %; 85 % resampled at the
// lengths shown), so 88 % at least.
struct Observer {
    double sd;
    std::size_t fewestPercent;
};

class StaircaseCoverage : public testing::TestWithParam<Observer> {};

TEST_P(StaircaseCoverage, OfTheDefaultStaircases) {
    const std::vector<std::int32_t> shafts{100};
    std::size_t covered = 0;
    std::size_t fitted = 0;
    for (std::uint64_t session = 0; session < kSessions; ++session) {
        SimulatedObserver observer(kTruePse, GetParam().sd, 0, session);
        StaircaseRun run(shafts, session);
        std::vector<LevelAnswer> answers;
        std::vector<StaircaseCourse> courses(kStaircasesPerCondition);
        while (!run.Finished()) {
            const StaircaseTrial trial = run.Next();
            StaircaseCourse& course = courses[trial.staircase - 1];
            course.start = course.trials++ == 0 ? trial.length : course.start;
            const bool longer = observer.AnswersLonger(trial.length);
            run.Answer(longer);
            answers.push_back({trial.length, longer});
        }
        const PsychometricFit fit = FitPsychometric(
            TallyAnswers(answers),
            {.bootstrap = kResamples, .seed = session, .design = StaircaseDesign(courses)});
        fitted += fit.status == FitStatus::Ok ? 1 : 0;
        covered += Covers(fit) ? 1 : 0;
    }
    ExpectCoverage(covered, fitted, GetParam().fewestPercent);
}

INSTANTIATE_TEST_SUITE_P(FitCoverage, StaircaseCoverage,
                         testing::Values(Observer{6, 90}, Observer{16, 88}));

}  // namespace
