/*
 * Groups plan rows into constant-stimuli conditions, orders their trials and counts answers by
 * comparison length. GroupConditions comes first: its conditionOfRow and rowsOfCondition feed
 * ConstantStimuliOrder, which shuffles plan rows through TrialOrder and tags each trial with its
 * condition and level. TallyAnswers stands apart and turns answered trials into psychometric
 * points.
 */
#include "experiment/constant_stimuli.h"

#include <array>
#include <map>

#include "experiment/trial_order.h"
#include "stimulus/field_names.h"

namespace kestrin {

PlanConditions GroupConditions(std::span<const FieldTexts> rows) {
    PlanConditions grouped;
    std::map<std::array<std::int32_t, kFieldCount>, std::size_t> conditionOfFields;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::array<std::int32_t, kFieldCount> fields = AllFieldValues(DrawnParams(rows[row]));
        // Zeroing the comparison length lets rows that differ only there share one key: two rows
        // at 90 and 110 px with all else equal become one condition.
        fields[static_cast<std::size_t>(Field::ComparisonLength)] = 0;
        const auto [at, added] =
            conditionOfFields.try_emplace(fields, grouped.rowsOfCondition.size());
        if (added) {
            grouped.rowsOfCondition.emplace_back();
        }
        grouped.conditionOfRow.push_back(at->second);
        grouped.rowsOfCondition[at->second].push_back(row);
    }
    return grouped;
}

std::vector<ConstantTrial> ConstantStimuliOrder(const PlanConditions& conditions,
                                                std::size_t repeats, std::uint64_t seed) {
    // Each row's place among its condition's levels.
    std::vector<std::size_t> levelOfRow(conditions.conditionOfRow.size());
    for (const std::vector<std::size_t>& rows : conditions.rowsOfCondition) {
        for (std::size_t level = 0; level < rows.size(); ++level) {
            levelOfRow[rows[level]] = level;
        }
    }
    std::vector<ConstantTrial> trials;
    for (const std::size_t row : TrialOrder(conditions.conditionOfRow.size(), repeats, seed)) {
        trials.push_back({row, conditions.conditionOfRow[row], levelOfRow[row]});
    }
    return trials;
}

std::vector<PsychometricPoint> TallyAnswers(std::span<const LevelAnswer> answers) {
    std::map<std::int32_t, PsychometricPoint> byLength;
    for (const LevelAnswer& answer : answers) {
        // The std::map keeps lengths sorted, which gives the increasing order of the points.
        PsychometricPoint& point = byLength[answer.length];
        point.level = answer.length;
        point.longer += answer.longer ? 1U : 0U;
        ++point.total;
    }
    std::vector<PsychometricPoint> points;
    for (const auto& [length, point] : byLength) {
        points.push_back(point);
    }
    return points;
}

}  // namespace kestrin
