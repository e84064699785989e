// The staircases: their starts, the 1-up/1-down rule with its reversals, halving steps and
// floor, the stop, the bounds, the seeded interleaving, and a resume from rows that goes on as
// the run would have.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "experiment/simulated_observer.h"
#include "experiment/staircase.h"

using namespace kestrin;

namespace {

TEST(Staircase, StartsAboveAndBelowTheShaftLength) {
    struct Case {
        std::int32_t shaft, above, below;
    };
    // Staircase 1 starts 30 % above the shaft and staircase 2 30 % below, rounded away from zero
    // (105 gives 136.5 to 137 and 73.5 to 74) and held to 1..399: 350 * 1.3 = 455 becomes 399, and
    // shafts of 1, 0 or -20 start both at 1.
    for (const Case& c : {Case{100, 130, 70}, Case{105, 137, 74},  // 136.5 and 73.5, away from 0
                          Case{350, 399, 245}, Case{1, 1, 1}, Case{0, 1, 1}, Case{-20, 1, 1}}) {
        const std::vector<std::int32_t> shafts{c.shaft};
        const StaircaseRun run(shafts, 0);
        EXPECT_EQ(run.State(0, 1).length, c.above) << c.shaft;
        EXPECT_EQ(run.State(0, 2).length, c.below) << c.shaft;
    }
    const std::vector<std::int32_t> shafts{100};
    EXPECT_EQ(StaircaseRun(shafts, 0, {.startPercent = 0}).State(0, 1).length, 100);
    // startPercent 0 starts both at the shaft; 100 puts the lower start at 0, held up to 1.
    EXPECT_EQ(StaircaseRun(shafts, 0, {.startPercent = 100}).State(0, 2).length, 1);
}

// One trial of a staircase: its length, and whether its answer was a reversal and which step its
// mark gave.
struct Shown {
    std::int32_t length;
    bool reversal;
    std::int32_t step;
};

// Runs to the end with an observer who answers "longer" exactly above a point; each
// staircase's trials in order.
std::vector<std::vector<Shown>> RunAgainstAThreshold(const StaircaseSettings& settings,
                                                     std::int32_t shaft, double threshold) {
    const std::vector<std::int32_t> shafts{shaft};
    // Answers depend only on the length, so seed 9 changes the order of trials but not either
    // staircase's own track.
    StaircaseRun run(shafts, 9, settings);
    std::vector<std::vector<Shown>> tracks(2);
    while (!run.Finished()) {
        const StaircaseTrial trial = run.Next();
        const StaircaseMark mark = run.Answer(trial.length > threshold);
        // Staircase numbers are 1 and 2, so they index the tracks from 0.
        tracks[trial.staircase - 1].push_back({trial.length, mark.reversal, mark.step});
    }
    return tracks;
}

void ExpectTrack(const std::vector<Shown>& track, const std::vector<Shown>& expected) {
    // The sizes are asserted first so the loop never reads past the shorter track.
    ASSERT_EQ(track.size(), expected.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        EXPECT_EQ(track[i].length, expected[i].length) << "trial " << i + 1;
        EXPECT_EQ(track[i].reversal, expected[i].reversal) << "trial " << i + 1;
        EXPECT_EQ(track[i].step, expected[i].step) << "trial " << i + 1;
    }
}

// Steps of 8 until the first reversal, 4 until the second, then 2; a reversal is an answer
// other than the staircase's last; the twelfth reversal stops it.
TEST(Staircase, OneUpOneDownWithHalvingStepsToTheFloorAndTwelveReversals) {
    // The mark carries the step for the next move: at 98 the answer "not longer" reverses, the
    // step halves to 4 and the next length is 102; "longer" moves down and "not longer" up.
    const auto tracks = RunAgainstAThreshold({}, 100, 100);
    std::vector<Shown> above{{130, false, 8}, {122, false, 8}, {114, false, 8},
                             {106, false, 8}, {98, true, 4},   {102, true, 2}};
    for (int i = 0; i < 10; ++i) {
        above.push_back({i % 2 == 0 ? 100 : 102, true, 2});
    }
    ExpectTrack(tracks[0], above);
    // At 100 the answer "not longer" repeats the last one, so it is no reversal and the step stays
    // 2; reversals at 102, 98 and ten more make twelve in 17 trials.
    std::vector<Shown> below{{70, false, 8}, {78, false, 8}, {86, false, 8}, {94, false, 8},
                             {102, true, 4}, {98, true, 2},  {100, false, 2}};
    for (int i = 0; i < 10; ++i) {
        below.push_back({i % 2 == 0 ? 102 : 100, true, 2});
    }
    ExpectTrack(tracks[1], below);
}

TEST(Staircase, OtherStepsAndLimits) {
    // A floor of 3: 8, 4, then 3. Stopped by the trial limit before twelve reversals.
    auto tracks = RunAgainstAThreshold({.smallestStep = 3, .maxTrials = 7}, 100, 100);
    ExpectTrack(tracks[0], {{130, false, 8},
                            {122, false, 8},
                            {114, false, 8},
                            {106, false, 8},
                            {98, true, 4},
                            {102, true, 3},
                            {99, true, 3}});
    // An odd first step halves rounded down: 5, 2, 1.
    tracks = RunAgainstAThreshold({.firstStep = 5, .smallestStep = 1, .maxReversals = 3}, 100, 100);
    ExpectTrack(tracks[0], {{130, false, 5},
                            {125, false, 5},
                            {120, false, 5},
                            {115, false, 5},
                            {110, false, 5},
                            {105, false, 5},
                            {100, true, 2},
                            {102, true, 1},
                            {101, false, 1},
                            {100, true, 1}});
}

// A staircase that runs into a bound stays there, as the file's lengths must be drawable.
TEST(Staircase, LengthsAreHeldToTheBounds) {
    for (const auto& [shaft, threshold, bound] :
         {std::tuple{390, 1000.0, 399}, std::tuple{6, -1.0, 1}}) {
        // Always "not longer" at shaft 390 pushes lengths up to 399 from a start of 507 held down;
        // always "longer" at shaft 6 pushes them down to 1; without reversals the default 60
        // trials stop each.
        const auto tracks = RunAgainstAThreshold({}, shaft, threshold);
        for (const auto& track : tracks) {
            ASSERT_EQ(track.size(), 60U);  // no reversal: the trial limit stops it
            EXPECT_EQ(track.back().length, bound);
            for (const Shown& shown : track) {
                EXPECT_GE(shown.length, 1);
                EXPECT_LE(shown.length, 399);
                EXPECT_FALSE(shown.reversal);
            }
        }
    }
}

TEST(Staircase, MeanOfLastReversals) {
    const std::vector<std::int32_t> shafts{100};
    StaircaseRun run(shafts, 9);
    // NaN before any reversal.
    EXPECT_TRUE(std::isnan(run.MeanOfLastReversals(0)));
    while (!run.Finished()) {
        run.Answer(run.Next().length > 100);
    }
    // The last eight of each: 100 and 102 alike.
    EXPECT_DOUBLE_EQ(run.MeanOfLastReversals(0), 101);
    // Three reversals: the last two count, a trough and a peak.
    StaircaseRun three(shafts, 9, {.maxReversals = 3});
    while (!three.Finished()) {
        three.Answer(three.Next().length > 100);
    }
    EXPECT_EQ(three.State(0, 1).reversalLengths, (std::vector<std::int32_t>{98, 102, 100}));
    EXPECT_EQ(three.State(0, 2).reversalLengths, (std::vector<std::int32_t>{102, 98, 102}));
    EXPECT_DOUBLE_EQ(three.MeanOfLastReversals(0), (102 + 100 + 98 + 102) / 4.0);
}

// Answers come from a seeded simulated observer; each shown trial must belong to a staircase still
// running, and each row keeps the trial, the answer and its mark.
std::vector<StaircaseRow> Session(std::span<const std::int32_t> shafts, std::uint64_t seed,
                                  std::uint64_t observerSeed) {
    StaircaseRun run(shafts, seed);
    SimulatedObserver observer(104, 6, 0, observerSeed);
    std::vector<StaircaseRow> rows;
    while (!run.Finished()) {
        const StaircaseTrial trial = run.Next();
        EXPECT_FALSE(run.Stopped(trial.condition, trial.staircase)) << "trial " << rows.size() + 1;
        const bool longer = observer.AnswersLonger(trial.length);
        rows.push_back({trial, longer, run.Answer(longer)});
    }
    return rows;
}

TEST(Staircase, TheSeedChoosesAmongTheRunningStaircases) {
    const std::vector<std::int32_t> shafts{100, 150, 80};
    const std::vector<StaircaseRow> rows = Session(shafts, 42, 1);
    std::vector<std::size_t> shown(6);
    bool interleaved = false;
    for (const StaircaseRow& row : rows) {
        // Conditions count from 0 and staircases from 1, so condition c's staircases land at 2c
        // and 2c + 1.
        ++shown[row.trial.condition * 2 + row.trial.staircase - 1];
    }
    // Each ran until it stopped, and was not shown after.
    const StaircaseRun ended = ResumeStaircases(shafts, 42, {}, rows);
    for (std::size_t i = 0; i < 6; ++i) {
        const StaircaseState& state = ended.State(i / 2, i % 2 + 1);
        EXPECT_EQ(shown[i], state.trials);
        EXPECT_TRUE(state.reversalLengths.size() == 12 || state.trials == 60) << i;
        EXPECT_LE(state.reversalLengths.size(), 12U);
    }
    for (std::size_t i = 1; i < 6; ++i) {
        interleaved |= rows[i].trial.condition != rows[0].trial.condition;
    }
    EXPECT_TRUE(interleaved);
    // The same seed and answers, the same run; another seed, another order.
    const std::vector<StaircaseRow> again = Session(shafts, 42, 1);
    ASSERT_EQ(again.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(again[i].trial, rows[i].trial);
    }
    const std::vector<StaircaseRow> other = Session(shafts, 43, 1);
    bool differs = other.size() != rows.size();
    for (std::size_t i = 0; !differs && i < rows.size(); ++i) {
        differs = !(other[i].trial == rows[i].trial);
    }
    EXPECT_TRUE(differs);
    // The most a run can take: 3 shafts * 2 staircases * 60 trials = 360.
    EXPECT_EQ(StaircaseRun(shafts, 0).MaxTrialCount(), 360U);
}

// Resumed from the first k rows and given the rest of the answers, the run goes on exactly as
// the one that was not interrupted.
TEST(Staircase, AResumeFromRowsIsTheUninterruptedRun) {
    const std::vector<std::int32_t> shafts{100, 150};
    const std::vector<StaircaseRow> rows = Session(shafts, 7, 3);
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{17}, rows.size() / 2,
                                  rows.size() - 1, rows.size()}) {
        // Cuts at the start, the end and in between, including a resume with nothing answered and
        // one with every row.
        StaircaseRun run = ResumeStaircases(shafts, 7, {}, std::span(rows).first(cut));
        EXPECT_EQ(run.AnsweredTrials(), cut);
        for (std::size_t i = cut; i < rows.size(); ++i) {
            ASSERT_FALSE(run.Finished()) << "cut " << cut << ", trial " << i + 1;
            EXPECT_EQ(run.Next(), rows[i].trial) << "cut " << cut << ", trial " << i + 1;
            EXPECT_EQ(run.Answer(rows[i].longer), rows[i].mark);
        }
        EXPECT_TRUE(run.Finished()) << "cut " << cut;
    }
}

TEST(Staircase, ResumeRefusesRowsOfAnotherRun) {
    const std::vector<std::int32_t> shafts{100, 150};
    const std::vector<StaircaseRow> rows = Session(shafts, 7, 3);
    std::vector<StaircaseRow> tampered(rows.begin(), rows.begin() + 10);
    tampered[4].mark.step = 3;
    std::vector<StaircaseRow> moved(rows.begin(), rows.begin() + 10);
    moved[6].trial.length += 1;
    std::vector<StaircaseRow> beyond = rows;
    beyond.push_back(rows.back());
    struct Case {
        std::uint64_t seed;
        std::vector<StaircaseRow> rows;
        std::string start;
    };
    // Seed 8 with seed 7's rows fails at some trial; a changed step is caught at the row it was
    // written on, trial 5; a shifted length at trial 7; a row past the end after every staircase
    // stopped.
    for (const Case& c : {Case{8, rows, "trial "}, Case{7, tampered, "trial 5 records reversal "},
                          Case{7, moved, "trial 7 shows condition "},
                          Case{7, beyond,
                               "trial " + std::to_string(beyond.size()) +
                                   ": every staircase had stopped before it"}}) {
        try {
            ResumeStaircases(shafts, c.seed, {}, c.rows);
            ADD_FAILURE() << "accepted: " << c.start;
        } catch (const EStaircaseRows& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.start.size()), c.start) << error.what();
        }
    }
}

TEST(Staircase, RefusesSettingsOutOfRange) {
    const std::vector<std::int32_t> shafts{100};
    // startPercent must lie in 0..100; smallestStep of 0 or 9 is refused while 1 and 3 pass;
    // maxReversals and maxTrials must be 1 or more.
    for (const StaircaseSettings& settings :
         {StaircaseSettings{.startPercent = -1}, StaircaseSettings{.startPercent = 101},
          StaircaseSettings{.smallestStep = 0}, StaircaseSettings{.smallestStep = 9},
          StaircaseSettings{.maxReversals = 0}, StaircaseSettings{.maxTrials = 0}}) {
        EXPECT_THROW(StaircaseRun(shafts, 0, settings), EStaircaseSettings);
    }
    // With no shafts there is no staircase, so the run is finished from the start.
    EXPECT_TRUE(StaircaseRun({}, 0).Finished());
}

}  // namespace
