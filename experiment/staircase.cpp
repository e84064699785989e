/*
 * Runs a session's interleaved staircases and replays them: Answer moves the staircase that Next
 * shows, then DrawNext draws the next among those still running, one draw per answer.
 * ResumeStaircases feeds a file's rows through a fresh run and checks each one, and
 * StaircaseDesign reruns the same step rule on simulated answers.
 */
#include "experiment/staircase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "experiment/trial_order.h"

namespace kestrin {
namespace {

// Clamps in 64 bits before narrowing, so a value beyond the int32 range lands on a bound.
std::int32_t HeldToBounds(std::int64_t length) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(length, kShortestComparison, kLongestComparison));
}

// A shaft of 205 px at 30 % gives 26650 / 100 = 266.5, rounded to 267; at -30 %, 143.5 rounds to
// 144.
std::int32_t StartLength(std::int32_t shaft, std::int32_t percent) {
    // The product is exact in a double and a half is exact in its quotient by 100, so lround
    // rounds the true value half away from zero.
    const std::int64_t scaled = static_cast<std::int64_t>(shaft) * (100 + percent);
    return HeldToBounds(std::lround(static_cast<double>(scaled) / 100));
}

// The step after a trial, when the staircase has had `reversals` reversals by its end.
std::int32_t StepAfter(const StaircaseSettings& settings, std::size_t reversals) {
    // A shift of 31 or more counts as 0; with firstStep 8 and smallestStep 2 the steps run 8, 4, 2
    // after 0, 1, 2 reversals, and 8 >> 3 = 1 is raised to 2.
    const std::int32_t halved = reversals >= 31 ? 0 : settings.firstStep >> reversals;
    return std::max(settings.smallestStep, halved);
}

// Longer moves down by the step, shorter moves up; the sum is taken in 64 bits.
std::int32_t LengthAfter(std::int32_t length, bool longer, std::int32_t step) {
    return HeldToBounds(static_cast<std::int64_t>(length) + (longer ? -step : step));
}

void Check(bool holds, const char* what) {
    if (!holds) {
        throw EStaircaseSettings(what);
    }
}

}  // namespace

StaircaseRun::StaircaseRun(std::span<const std::int32_t> shaftLengths, std::uint64_t seed,
                           const StaircaseSettings& settings)
    : settings_(settings), generator_(seed) {
    Check(settings.startPercent >= 0 && settings.startPercent <= 100,
          "the start's distance from the shaft length is not within 0 to 100 %");
    Check(settings.smallestStep >= 1 && settings.smallestStep <= settings.firstStep,
          "the smallest step is not within 1 px and the first step");
    Check(settings.maxReversals >= 1, "a staircase must stop after at least one reversal");
    Check(settings.maxTrials >= 1, "a staircase must stop after at least one trial");
    for (const std::int32_t shaft : shaftLengths) {
        // Sign 1 then -1 puts staircase 1 above the shaft at an even index and staircase 2 below
        // it at the odd one.
        for (const std::int32_t sign : {1, -1}) {
            StaircaseState state;
            state.length = StartLength(shaft, sign * settings.startPercent);
            states_.push_back(state);
        }
    }
    // The checks make both limits at least 1, so every staircase starts running; with no
    // conditions the run is finished at once.
    running_ = states_.size();
    DrawNext();
}

StaircaseTrial StaircaseRun::Next() const {
    return {next_ / kStaircasesPerCondition, next_ % kStaircasesPerCondition + 1,
            states_[next_].length};
}

StaircaseMark StaircaseRun::Answer(bool longer) {
    StaircaseState& state = states_[next_];
    // A staircase's first answer is never a reversal; a reversal records this trial's length,
    // before the move.
    const bool reversal = state.answered && state.lastLonger != longer;
    if (reversal) {
        state.reversalLengths.push_back(state.length);
    }
    // The count includes this trial's reversal, so the reversing trial already takes the halved
    // step: with firstStep 8, a first reversal at 230 answered longer goes to 226.
    const std::int32_t step = StepAfter(settings_, state.reversalLengths.size());
    const StaircaseMark mark{reversal, step};
    state.length = LengthAfter(state.length, longer, step);
    state.answered = true;
    state.lastLonger = longer;
    ++state.trials;
    ++answered_;
    // The staircase was running when it was drawn, so running_ falls by at most one per answer.
    if (StoppedAt(next_)) {
        --running_;
    }
    DrawNext();
    return mark;
}

std::size_t StaircaseRun::MaxTrialCount() const {
    return states_.size() * settings_.maxTrials;
}

const StaircaseState& StaircaseRun::State(std::size_t condition, std::size_t staircase) const {
    return states_.at(condition * kStaircasesPerCondition + staircase - 1);
}

bool StaircaseRun::Stopped(std::size_t condition, std::size_t staircase) const {
    return StoppedAt(condition * kStaircasesPerCondition + staircase - 1);
}

double StaircaseRun::MeanOfLastReversals(std::size_t condition) const {
    std::vector<std::vector<std::int32_t>> lengths;
    for (std::size_t staircase = 1; staircase <= kStaircasesPerCondition; ++staircase) {
        lengths.push_back(State(condition, staircase).reversalLengths);
    }
    return kestrin::MeanOfLastReversals(lengths, settings_.lastReversals);
}

bool StaircaseRun::StoppedAt(std::size_t index) const {
    const StaircaseState& state = states_.at(index);
    return state.reversalLengths.size() >= settings_.maxReversals ||
           state.trials >= settings_.maxTrials;
}

void StaircaseRun::DrawNext() {
    if (running_ == 0) {
        return;
    }
    // pick selects the (pick + 1)-th running staircase in states_ order, since the post-decrement
    // runs only for running ones: with 0 and 2 stopped, pick 1 lands on index 3.
    std::uint64_t pick = UniformBelow(generator_, running_);
    for (std::size_t index = 0; index < states_.size(); ++index) {
        if (!StoppedAt(index) && pick-- == 0) {
            next_ = index;
            return;
        }
    }
}

double MeanOfLastReversals(std::span<const std::vector<std::int32_t>> reversalLengths,
                           std::size_t lastReversals) {
    double sum = 0;
    std::size_t count = 0;
    for (const std::vector<std::int32_t>& lengths : reversalLengths) {
        // Each staircase gives an even number of its last reversals, dropping the earliest of an
        // odd set: with lastReversals 8, staircases of 5 and 10 reversals give 4 and 8 lengths.
        std::size_t taken = std::min(lastReversals, lengths.size());
        taken -= taken % 2;
        for (auto it = lengths.end() - static_cast<std::ptrdiff_t>(taken); it != lengths.end();
             ++it) {
            sum += *it;
        }
        count += taken;
    }
    // NaN when no staircase gives a pair, as when lastReversals is below 2.
    return count == 0 ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(count);
}

AdaptiveDesign StaircaseDesign(std::vector<StaircaseCourse> courses,
                               const StaircaseSettings& settings) {
    // The courses run one after another, not interleaved, each trial taking one UnitDraw and
    // adding its own point, so repeated lengths are not merged.
    return [courses = std::move(courses), settings](const PsychometricCurve& curve,
                                                    std::mt19937_64& generator,
                                                    std::vector<PsychometricPoint>& trials) {
        for (const StaircaseCourse& course : courses) {
            std::int32_t length = course.start;
            std::size_t reversals = 0;
            bool answered = false;
            bool lastLonger = false;
            for (std::size_t trial = 0; trial < course.trials; ++trial) {
                const bool longer =
                    UnitDraw(generator) <
                    PsychometricProbability(length, curve.pse, curve.sd, curve.lapse);
                trials.push_back({static_cast<double>(length), longer ? 1U : 0U, 1});
                // Counting the reversal before the step, as Answer does, gives the lengths a
                // session with the same answers would show.
                if (answered && lastLonger != longer) {
                    ++reversals;
                }
                answered = true;
                lastLonger = longer;
                length = LengthAfter(length, longer, StepAfter(settings, reversals));
            }
        }
    };
}

StaircaseRun ResumeStaircases(std::span<const std::int32_t> shaftLengths, std::uint64_t seed,
                              const StaircaseSettings& settings,
                              std::span<const StaircaseRow> rows) {
    StaircaseRun run(shaftLengths, seed, settings);
    for (const StaircaseRow& row : rows) {
        // Rows are numbered from 1 in the messages; the finished check must come before Next,
        // which needs a running staircase.
        const std::string trial = "trial " + std::to_string(run.AnsweredTrials() + 1);
        if (run.Finished()) {
            throw EStaircaseRows(trial + ": every staircase had stopped before it");
        }
        const StaircaseTrial shown = run.Next();
        if (row.trial != shown) {
            throw EStaircaseRows(
                trial + " shows condition " + std::to_string(row.trial.condition + 1) +
                ", staircase " + std::to_string(row.trial.staircase) + " at " +
                std::to_string(row.trial.length) + " px where the design shows condition " +
                std::to_string(shown.condition + 1) + ", staircase " +
                std::to_string(shown.staircase) + " at " + std::to_string(shown.length) + " px");
        }
        // The mark is checked only after Answer, which derives it from the run's state and this
        // row's answer.
        const StaircaseMark mark = run.Answer(row.longer);
        if (row.mark != mark) {
            throw EStaircaseRows(
                trial + " records reversal " + std::to_string(row.mark.reversal ? 1 : 0) +
                ", step " + std::to_string(row.mark.step) + " where the design gives reversal " +
                std::to_string(mark.reversal ? 1 : 0) + ", step " + std::to_string(mark.step));
        }
    }
    return run;
}

}  // namespace kestrin
