#pragma once

// The method of adjustment without any window: the start length of each trial, drawn from the
// seed, the observer's steps held to the panel, and the response they make.
//
// The starts: a generator of their own, std::mt19937_64 seeded with the session's seed XOR
// kAdjustmentSeedMix (so that its draws are not those of the trial order, trial_order.h), drawn
// only through UniformBelow, so that a seed gives the same starts on every platform and front
// end. First, for each condition in plan order, one draw UniformBelow(2) gives the direction of
// its first repeat: 0 shorter, 1 longer. Then, for each trial in trial order, one draw
// k = UniformBelow(21) gives the factor: shorter 0.70 + 0.01 k, longer 1.10 + 0.01 k. The
// condition's repeats alternate: its second repeat goes the other way from its first, the third
// as the first, and so on. The start is the row's ComparisonLength times the factor, computed in
// whole numbers (L * (70 + k) / 100 or L * (110 + k) / 100) rounded half away from zero and held
// to kShortestComparison..kLongestComparison. The starts of n repeats are the start of those of
// n + 1, as the trial order is.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "experiment/comparison_bounds.h"
#include "experiment/method_response.h"
#include "stimulus/field_texts.h"

namespace kestrin {

inline constexpr std::uint64_t kAdjustmentSeedMix = 0x61646a7573746d74;  // "adjustmt"

// The start length of every trial, in trial order; order holds each trial's 0-based condition
// (TrialOrder).
std::vector<std::int32_t> AdjustmentStarts(std::span<const FieldTexts> conditions,
                                           std::span<const std::size_t> order, std::uint64_t seed);

// The comparison's length now and the steps taken to it (adjustment_steps.h).
struct AdjustmentState {
    std::int32_t length = 0;
    std::string steps;
};

// One step of the observer's: +-1 (arrow key), +-10 (Shift+arrow), +-1 per wheel notch. A step
// that a bound cuts moves to the bound and is recorded as taken (395 + 10 records "+4"); at the
// bound itself (or for a step of 0) it returns false and changes nothing: the front end beeps.
bool ApplyStep(AdjustmentState& state, std::int32_t step);

// The response of a confirmed adjustment: the final length, and the cells start_length, steps
// and adjust_ms (from the figure on screen to Enter).
Response AdjustmentResponse(std::int32_t start, const AdjustmentState& state,
                            std::int64_t adjustMs);

}  // namespace kestrin
