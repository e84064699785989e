#include "session/core/plan_agreement.h"

#include <vector>

#include "session/core/session_plan.h"
#include "stimulus/field_names.h"
#include "stimulus/figure_kinds.h"

namespace kestrin {
namespace {

using Values = std::array<std::int32_t, kFieldCount>;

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

// The first field in which two rows differ, or kFieldCount.
std::size_t FirstDifference(const Values& a, const Values& b) {
    std::size_t i = 0;
    while (i < kFieldCount && a[i] == b[i]) {
        ++i;
    }
    return i;
}

std::string Named(std::size_t field) {
    return std::string(FieldName(static_cast<Field>(field)));
}

}  // namespace

std::optional<std::string> PlanAgreement::Check(const TrialRecord& trial, std::size_t line) {
    const std::string condition = std::to_string(trial.condition);
    if (trial.condition == 0) {
        return "condition 0 is no row of a plan";
    }
    const std::int32_t kind = trial.values[FieldIndex(Field::FigureKind)];
    if (FindFigureKind(kind) == nullptr) {
        return "FigureKind " + std::to_string(kind) + " is no figure kind (0 to " +
               std::to_string(kFigureKindSpecs.size() - 1) + ")";
    }
    // Today's built-in design is known row by row; another built-in design only by its digest.
    if (PlanIdentity(trial.plan) == kBuiltinIdentity) {
        const std::vector<Values>& builtin = BuiltinValues();
        if (trial.condition > builtin.size()) {
            return "the built-in plan has no condition " + condition;
        }
        const Values& planned = builtin[trial.condition - 1];
        const std::size_t field = FirstDifference(planned, trial.values);
        if (field < kFieldCount) {
            return "condition " + condition + " of the built-in plan has " + Named(field) + " " +
                   std::to_string(planned[field]) + ", not " + std::to_string(trial.values[field]);
        }
    }
    const auto [before, first] = seen_.try_emplace(trial.condition, Seen{trial.values, line});
    const std::size_t field = FirstDifference(before->second.values, trial.values);
    if (!first && field < kFieldCount) {
        return "condition " + condition + " has " + Named(field) + " " +
               std::to_string(trial.values[field]) + " here and " +
               std::to_string(before->second.values[field]) + " on line " +
               std::to_string(before->second.line);
    }
    return std::nullopt;
}

}  // namespace kestrin
