#pragma once

// The method of constant stimuli: a plan's rows grouped into conditions, the seeded order of
// its trials, and a condition's answers counted for the psychometric fit. A condition is the set
// of plan rows whose fields are equal except ComparisonLength; each row is one of its levels
// (a plan of 8 rows with one figure and 8 comparison lengths is one condition of 8 levels).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "experiment/psychometric_fit.h"
#include "stimulus/field_texts.h"

namespace kestrin {

struct PlanConditions {
    std::vector<std::size_t> conditionOfRow;  // the 0-based condition of each plan row
    // Each condition's rows (its levels) in plan order; conditions in the order of their first
    // row.
    std::vector<std::vector<std::size_t>> rowsOfCondition;
};

// By the values the drawing uses, so that "30" and "030" are one value. The rows must convert
// (a session plan's do): a text that does not throws EConvertError.
PlanConditions GroupConditions(std::span<const FieldTexts> rows);

struct ConstantTrial {
    std::size_t row = 0;        // 0-based plan row: the trial's fields
    std::size_t condition = 0;  // 0-based, of PlanConditions
    std::size_t level = 0;      // 0-based index into the condition's rows
    bool operator==(const ConstantTrial&) const = default;
};

// Every (condition, level) pair, that is every plan row, repeats times in the order of
// TrialOrder (trial_order.h) over the rows for the seed: each repeat a block of every row once,
// no row twice in a row.
std::vector<ConstantTrial> ConstantStimuliOrder(const PlanConditions& conditions,
                                                std::size_t repeats, std::uint64_t seed);

// One answered trial: the comparison length shown and whether it was judged longer.
struct LevelAnswer {
    std::int32_t length = 0;
    bool longer = false;
};

// The answers counted by length, in increasing order of length: the fit's input, for constant
// stimuli and staircases alike.
std::vector<PsychometricPoint> TallyAnswers(std::span<const LevelAnswer> answers);

}  // namespace kestrin
