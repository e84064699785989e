/*
 * Computes each adjustment trial's start length from the seed, applies the observer's steps within
 * the comparison bounds, and builds the confirmed response. Starts depend only on the seed, the
 * conditions and the order.
 */
#include "experiment/adjustment.h"

#include <algorithm>
#include <random>

#include "experiment/trial_order.h"
#include "stimulus/field_names.h"

namespace kestrin {
namespace {

// The factors' percentages: 70..90 shorter, 110..130 longer, in 21 steps of one.
constexpr std::int64_t kShorterPercent = 70;
constexpr std::int64_t kLongerPercent = 110;
constexpr std::uint64_t kFactorSteps = 21;

// length * percent / 100, rounded half away from zero, held to the panel.
std::int32_t ScaledLength(std::int64_t length, std::int64_t percent) {
    // The product is computed in 64 bits so that length times percent cannot overflow.
    const std::int64_t product = length * percent;
    // Rounding half away from zero: length 15 at 70 percent gives 1050, plus 50 is 1100, divided
    // by 100 is 11.
    const std::int64_t rounded = product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(rounded, kShortestComparison, kLongestComparison));
}

}  // namespace

std::vector<std::int32_t> AdjustmentStarts(std::span<const FieldTexts> conditions,
                                           std::span<const std::size_t> order, std::uint64_t seed) {
    std::mt19937_64 generator(seed ^ kAdjustmentSeedMix);
    std::vector<bool> longerFirst;
    std::vector<std::int32_t> lengths;
    for (const FieldTexts& condition : conditions) {
        // Every direction bit is drawn before any factor, so the factor draws always follow the
        // same number of direction draws.
        longerFirst.push_back(UniformBelow(generator, 2) == 1);
        lengths.push_back(FieldValue(DrawnParams(condition), Field::ComparisonLength));
    }
    std::vector<std::size_t> shown(conditions.size(), 0);
    std::vector<std::int32_t> starts;
    starts.reserve(order.size());
    for (const std::size_t condition : order) {
        // shown's parity flips the condition's direction. If longerFirst is true, the first repeat
        // is longer, the second shorter and the third longer again. at() throws std::out_of_range
        // when a condition index is past the end of conditions.
        const bool longer = longerFirst.at(condition) != (shown[condition]++ % 2 == 1);
        // k runs from 0 to 20, so the percentages run 70..90 or 110..130.
        const auto step = static_cast<std::int64_t>(UniformBelow(generator, kFactorSteps));
        starts.push_back(
            ScaledLength(lengths[condition], (longer ? kLongerPercent : kShorterPercent) + step));
    }
    return starts;
}

bool ApplyStep(AdjustmentState& state, std::int32_t step) {
    // The sum and the clamp are done in 64 bits, so a large step cannot overflow the 32-bit
    // length.
    const std::int64_t target = std::clamp<std::int64_t>(std::int64_t{state.length} + step,
                                                         kShortestComparison, kLongestComparison);
    // taken is the distance actually moved, which may be smaller than the step when a bound cuts
    // it.
    const std::int64_t taken = target - state.length;
    if (taken == 0) {
        return false;
    }
    state.steps += taken > 0 ? '+' : '-';
    state.steps += std::to_string(taken > 0 ? taken : -taken);
    state.length = static_cast<std::int32_t>(target);
    return true;
}

Response AdjustmentResponse(std::int32_t start, const AdjustmentState& state,
                            std::int64_t adjustMs) {
    // The response gives the final length as text and as a number, followed by the method cells
    // start_length, steps and adjust_ms in that order.
    return {std::to_string(state.length),
            static_cast<double>(state.length),
            {std::to_string(start), state.steps, std::to_string(adjustMs)}};
}

}  // namespace kestrin
