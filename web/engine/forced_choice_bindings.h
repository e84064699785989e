// The forced-choice methods for JavaScript: the constant-stimuli order of a seed, the adaptive
// staircases run by the native core's StaircaseRun (started fresh or resumed from the rows
// answered so far), and the psychometric fit of a condition's answers.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <string>

namespace kestrin::web {

// conditions: each plan row's field values in the order of fieldNames. Each trial as
// { row, condition, level } (0-based), in ConstantStimuliOrder's order; null (the last error
// set) for repeats or a trial count the session refuses, a seed the engine refuses, or rows
// that do not convert.
emscripten::val ConstantOrderOf(const emscripten::val& conditions, double repeats,
                                const std::string& seed);

// { reversals, staircaseTrials, startPercent, firstStep, smallestStep }: StaircaseSettings'
// defaults; maxReversals, maxStaircaseTrials: the most a staircase may be given.
emscripten::val StaircaseDefaults();
// A staircase run over the conditions' shaft lengths for the seed, stopping after maxReversals
// reversals or maxTrials trials per staircase, after rows ({ condition (0-based), staircase,
// length, longer, reversal, step } in trial order, as the run's own rows). Its handle, or null
// (the last error set) for settings out of range or rows that are not this run's trials.
emscripten::val StaircaseStart(const emscripten::val& shaftLengths, const std::string& seed,
                               double maxReversals, double maxTrials, const emscripten::val& rows);
// { finished, answered, maxTrials, condition, staircase, length }: the trial to show now (the
// last three only while not finished).
emscripten::val StaircaseNext(std::uint32_t handle);
// The answer to the trial shown now; its marks { reversal, step }. null once finished.
emscripten::val StaircaseAnswer(std::uint32_t handle, bool longer);
// The mean of the last reversals of a condition's staircases (NaN without a pair).
double StaircaseReversalPse(std::uint32_t handle, std::uint32_t condition);
void StaircaseEnd(std::uint32_t handle);

// FitPsychometric of points ({ level, longer, total }): { status, pse, sd, jnd, lapse,
// logLikelihood, trials, pseCi, sdCi, jndCi, bootstrap, bootstrapDegenerate }, or null (the last
// error set) for input no fit takes. staircases: null, or the { start, trials } of the
// staircases that chose the lengths (checked by the caller), for StaircaseDesign's bootstrap.
emscripten::val FitPsychometricOf(const emscripten::val& points, bool fitLapse, double lapse,
                                  double bootstrap, const std::string& seed,
                                  const emscripten::val& staircases);

}  // namespace kestrin::web
