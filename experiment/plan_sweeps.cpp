/*
 * Expands a plan row whose cells hold ranges or lists into one row per combination, handing each
 * to the row callback, while keeping a running count of conditions. Expand parses every swept
 * cell, multiplies their value counts with a cap, and has Count check the total against
 * kMaxSweptConditions. Only then does it step an odometer over the cells. conditions_ accumulates
 * over every call, plain rows included, but is only held to the bound once swept_ is set.
 */
#include "experiment/plan_sweeps.h"

#include <string>
#include <vector>

#include "export/stimulus_plan.h"
#include "stimulus/field_values.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

struct SweptCell {
    std::size_t column;
    FieldValues values;
};

}  // namespace

void PlanSweeps::Count(std::uint64_t conditions, std::size_t line) {
    conditions_ += conditions;
    if (swept_ && conditions_ > kMaxSweptConditions) {
        throw EPlanError(
            MessagePattern(Translatable("SessionPlan",
                                        "%1: line %2: with its ranges and lists "
                                        "the plan comes to more than %3 conditions"),
                           {source_, std::to_string(line), std::to_string(kMaxSweptConditions)}),
            {line, 0});
    }
}

void PlanSweeps::Expand(const CsvRecord& record, std::span<const std::optional<Field>> fields,
                        const std::function<void(const CsvRecord&)>& row) {
    std::vector<SweptCell> swept;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const CsvCell& cell = record[i];
        if (!fields[i] || !IsListOrRange(cell.text)) {
            continue;
        }
        try {
            swept.push_back({i, FieldValues::Parse(*fields[i], cell.text)});
        } catch (const EConvertError& error) {
            // Rethrown with the cell, so the error carries that cell's line and column.
            throw PlanCellError(error, cell, source_);
        }
    }
    const std::size_t line = record.front().line;
    if (swept.empty()) {
        Count(1, line);
        row(record);
        return;
    }
    // Set before Count, so the first swept row of a plan whose plain rows already exceed the bound
    // is refused.
    swept_ = true;
    // Capped past the bound, so that no product of counts wraps around.
    std::uint64_t conditions = 1;
    for (const SweptCell& cell : swept) {
        const std::uint64_t count = cell.values.Count();
        // For example, conditions 1000 and count 2000: 1000000 / 1000 = 1000 < 2000, so the
        // product becomes 1000001, past the bound without wrapping.
        conditions =
            count > kMaxSweptConditions / conditions ? kMaxSweptConditions + 1 : conditions * count;
    }
    Count(conditions, line);

    // An odometer over the swept cells, the last one turning fastest.
    CsvRecord expanded = record;
    std::vector<std::uint64_t> at(swept.size(), 0);
    for (std::size_t k = 0; k < swept.size(); ++k) {
        expanded[swept[k].column].text = swept[k].values.TextAt(0);
    }
    for (;;) {
        row(expanded);
        std::size_t k = swept.size();
        // Carry: with counts 2 and 3, rows come as (0,0) (0,1) (0,2) (1,0) (1,1) (1,2).
        while (k > 0 && ++at[k - 1] == swept[k - 1].values.Count()) {
            at[k - 1] = 0;
            expanded[swept[k - 1].column].text = swept[k - 1].values.TextAt(0);
            --k;
        }
        // Every cell wrapped back to its first value, so all combinations have been emitted.
        if (k == 0) {
            return;
        }
        expanded[swept[k - 1].column].text = swept[k - 1].values.TextAt(at[k - 1]);
    }
}

}  // namespace kestrin
