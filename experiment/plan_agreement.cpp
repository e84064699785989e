/*
 * Checks each results row against the plan it names and against the earlier rows of its condition.
 * Check rejects condition 0 and unknown figure kinds, then, when the row's plan digest matches
 * today's built-in plan, compares the row with that plan's precomputed values. It then remembers
 * the first row of each condition in seen_, together with its line. Every later row of that
 * condition is compared with the remembered one. Because seen_ persists across calls, one
 * PlanAgreement serves one file, fed its rows in file order.
 */
#include "experiment/plan_agreement.h"

#include <string>
#include <vector>

#include "experiment/session_plan.h"
#include "stimulus/field_names.h"
#include "stimulus/figure_kinds.h"

namespace kestrin {
namespace {

using Values = std::array<std::int32_t, kFieldCount>;

// Built once, on first use; row k holds condition k + 1's drawn values, in field order.
const std::vector<Values>& BuiltinValues() {
    static const std::vector<Values> values = [] {
        std::vector<Values> rows;
        for (const FieldTexts& condition : BuiltinPlan().conditions) {
            rows.push_back(AllFieldValues(DrawnParams(condition)));
        }
        return rows;
    }();
    return values;
}

const std::string& BuiltinDesignIdentity() {
    static const std::string identity = BuiltinPlan().digest;
    return identity;
}

// The first field in which two rows differ, or kFieldCount. A method that records the length it
// showed, not the plan's, may differ in ComparisonLength.
std::size_t FirstDifference(const Values& a, const Values& b, Method method) {
    // shown is the one field index the scan steps over; kFieldCount skips nothing, so a
    // comparisonFromPlan method must match in every field.
    const std::size_t shown =
        SpecOf(method).comparisonFromPlan ? kFieldCount : FieldIndex(Field::ComparisonLength);
    std::size_t i = 0;
    while (i < kFieldCount && (a[i] == b[i] || i == shown)) {
        ++i;
    }
    return i;
}

std::string Named(std::size_t field) {
    return std::string(FieldName(static_cast<Field>(field)));
}

}  // namespace

std::optional<MessagePattern> PlanAgreement::Check(const TrialRecord& trial, std::size_t line) {
    const std::string condition = std::to_string(trial.condition);
    // Conditions are 1-based, so 0 is refused here, which also keeps builtin[trial.condition - 1]
    // from underflowing below.
    if (trial.condition == 0) {
        return MessagePattern(Translatable("ResultsReader", "condition 0 is no row of a plan"));
    }
    const std::int32_t kind = trial.values[FieldIndex(Field::FigureKind)];
    if (FindFigureKind(kind) == nullptr) {
        return MessagePattern(
            Translatable("ResultsReader", "FigureKind %1 is no figure kind (0 to %2)"),
            {std::to_string(kind), std::to_string(kFigureKindSpecs.size() - 1)});
    }
    // Today's built-in design is known row by row; another built-in design only by its digest.
    if (PlanIdentity(trial.plan) == BuiltinDesignIdentity()) {
        const std::vector<Values>& builtin = BuiltinValues();
        // With condition at least 1, passing this test puts condition - 1 within the built-in
        // rows.
        if (trial.condition > builtin.size()) {
            return MessagePattern(
                Translatable("ResultsReader", "the built-in plan has no condition %1"),
                {condition});
        }
        const Values& planned = builtin[trial.condition - 1];
        const std::size_t field = FirstDifference(planned, trial.values, trial.method);
        if (field < kFieldCount) {
            return MessagePattern(
                Translatable("ResultsReader",
                             "condition %1 of the built-in plan has %2 %3, not %4"),
                {condition, Named(field), std::to_string(planned[field]),
                 std::to_string(trial.values[field])});
        }
    }
    // try_emplace keeps the first row of a condition and is never updated, so every later row is
    // compared with that first one. On a first sighting the row is compared with itself, which
    // never yields a difference.
    const auto [before, first] = seen_.try_emplace(trial.condition, Seen{trial.values, line});
    const std::size_t field = FirstDifference(before->second.values, trial.values, trial.method);
    if (!first && field < kFieldCount) {
        return MessagePattern(
            Translatable("ResultsReader", "condition %1 has %2 %3 here and %4 on line %5"),
            {condition, Named(field), std::to_string(trial.values[field]),
             std::to_string(before->second.values[field]), std::to_string(before->second.line)});
    }
    return std::nullopt;
}

}  // namespace kestrin
