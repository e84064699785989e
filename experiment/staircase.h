#pragma once

// Adaptive staircases for a forced-choice PSE task. Each condition runs two interleaved
// 1-up/1-down staircases on the comparison length, which converge on the 50 % point, the PSE:
// staircase 1 starts above the condition's shaft length, staircase 2 below it. After an answer
// "longer" the staircase's next length is one step shorter, after "shorter" one step longer,
// held to kShortestComparison..kLongestComparison (comparison_bounds.h). A trial whose answer
// differs from the staircase's answer before is a reversal; the step halves (rounded down) at every
// reversal, never below the smallest step. A staircase stops after maxReversals reversals or
// maxTrials trials, whichever comes first; the run is finished when every staircase has stopped.
//
// Which staircase the next trial shows is drawn among those still running, in the order
// condition 1's staircases 1 and 2, condition 2's ..., with UniformBelow (trial_order.h) on a
// std::mt19937_64 seeded with the session's seed, one draw per trial: a seed gives the same
// choices on every platform, and the same answers the same run. So the state of every staircase
// is a function of the answers so far, and a killed session resumes from its rows
// (ResumeStaircases) exactly where it stood.
//
// The defaults below are the usual ones of the literature for a PSE task: starts 30 % off the
// shaft length, steps of 8, 4, then 2 px, and 12 reversals or 60 trials per staircase.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "experiment/comparison_bounds.h"
#include "experiment/psychometric_fit.h"

namespace kestrin {

inline constexpr std::size_t kStaircasesPerCondition = 2;

struct StaircaseSettings {
    // The starts: the shaft length times (100 + startPercent) / 100 for staircase 1 and
    // (100 - startPercent) / 100 for staircase 2, rounded half away from zero and held to the
    // bounds. 0..100.
    std::int32_t startPercent = 30;
    std::int32_t firstStep = 8;     // px, the step before the first reversal
    std::int32_t smallestStep = 2;  // px, the floor of the halving; 1..firstStep
    std::size_t maxReversals = 12;  // per staircase, at least 1
    std::size_t maxTrials = 60;     // per staircase, at least 1
    // How many of a staircase's last reversals MeanOfLastReversals takes.
    std::size_t lastReversals = 8;
};

// Settings out of their ranges; what() names the setting.
class EStaircaseSettings : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Rows that are not the trials this design shows for this seed; what() names the trial.
class EStaircaseRows : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A trial to show.
struct StaircaseTrial {
    std::size_t condition = 0;  // 0-based
    std::size_t staircase = 1;  // 1 (from above) or 2 (from below): the `staircase` column
    std::int32_t length = 0;    // the comparison length
    bool operator==(const StaircaseTrial&) const = default;
};

// What an answered trial's row records besides the answer: the `reversal` and `step` columns.
struct StaircaseMark {
    bool reversal = false;
    std::int32_t step = 0;  // px: the step from this trial's length to the staircase's next
    bool operator==(const StaircaseMark&) const = default;
};

// An answered trial as its row has it.
struct StaircaseRow {
    StaircaseTrial trial;
    bool longer = false;
    StaircaseMark mark;
};

struct StaircaseState {
    std::int32_t length = 0;  // the length of its next trial
    std::size_t trials = 0;
    std::vector<std::int32_t> reversalLengths;  // the lengths of its reversal trials, in order
    bool answered = false;                      // whether it has a last answer
    bool lastLonger = false;
};

class StaircaseRun {
  public:
    // The shaft length of each condition, in condition order. Throws EStaircaseSettings.
    StaircaseRun(std::span<const std::int32_t> shaftLengths, std::uint64_t seed,
                 const StaircaseSettings& settings = {});

    bool Finished() const { return running_ == 0; }
    // The trial to show now. Only while not finished.
    StaircaseTrial Next() const;
    // Takes the answer to Next() ("longer" or not) and moves on; returns the row's columns.
    StaircaseMark Answer(bool longer);

    std::size_t AnsweredTrials() const { return answered_; }
    // At most conditions * 2 * maxTrials: the trials a session plans for.
    std::size_t MaxTrialCount() const;
    const StaircaseState& State(std::size_t condition, std::size_t staircase) const;
    bool Stopped(std::size_t condition, std::size_t staircase) const;
    // A condition's PSE by the reversals: the mean of the lengths of each staircase's last
    // lastReversals reversals (all it has when fewer, less the first when that leaves an odd
    // number, so that peaks and troughs weigh alike), pooled over its two staircases; NaN
    // without a pair of reversals.
    double MeanOfLastReversals(std::size_t condition) const;

  private:
    bool StoppedAt(std::size_t index) const;
    void DrawNext();

    StaircaseSettings settings_;
    std::vector<StaircaseState> states_;  // condition by condition, staircase 1 then 2
    std::mt19937_64 generator_;
    std::size_t running_ = 0;
    std::size_t next_ = 0;  // the index in states_ of the trial shown now
    std::size_t answered_ = 0;
};

// The PSE by the reversals of a condition's staircases: the mean of the lengths of each one's
// last lastReversals reversals (all it has when fewer, less the first when that leaves an odd
// number, so that peaks and troughs weigh alike), all taken together; NaN without a pair.
// reversalLengths holds each staircase's reversal lengths in trial order.
double MeanOfLastReversals(std::span<const std::vector<std::int32_t>> reversalLengths,
                           std::size_t lastReversals);

// Where one staircase of a session started and how many trials it ran.
struct StaircaseCourse {
    std::int32_t start = 0;
    std::size_t trials = 0;
};

// The design FitPsychometric's bootstrap runs again for staircases: each course from its start
// by the rule above, answering from the fitted curve, for as many trials as it ran. The number
// of trials is kept rather than the stop: a file does not say whether the reversals or the
// trials stopped a staircase, nor how many would have, and a cut session's had not stopped.
AdaptiveDesign StaircaseDesign(std::vector<StaircaseCourse> courses,
                               const StaircaseSettings& settings = {});

// The run after the rows of a session's file, each checked against the trial the run shows at
// its place and the marks it gives: a file of another seed, plan or settings throws
// EStaircaseRows naming the first trial that differs, as does a row after the run's end.
StaircaseRun ResumeStaircases(std::span<const std::int32_t> shaftLengths, std::uint64_t seed,
                              const StaircaseSettings& settings,
                              std::span<const StaircaseRow> rows);

}  // namespace kestrin
