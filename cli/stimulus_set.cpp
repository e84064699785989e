/*
 * Derives a set's size from its description and works out each stimulus from its index on demand.
 * The size is either the product of the fields' value counts or the number of the plan's rows.
 */
#include "cli/stimulus_set.h"

#include <limits>
#include <utility>

namespace kestrin {

StimulusSet::StimulusSet(std::vector<FieldValues> fields, const FieldTexts& base)
    : fields_(std::move(fields)), base_(base), size_(1) {
    for (const FieldValues& values : fields_) {
        // The limit is checked before multiplying, so size_ never wraps.
        if (size_ > std::numeric_limits<std::uint64_t>::max() / values.Count()) {
            throw ESetError("the set would have more stimuli than can be counted");
        }
        size_ *= values.Count();
    }
}

StimulusSet::StimulusSet(StimulusPlan plan, std::string planName)
    : plan_(std::move(plan)),
      planName_(std::move(planName)),
      fromPlan_(true),
      size_(plan_.rows.size()) {}

SetStimulus StimulusSet::At(std::uint64_t index) const {
    if (fromPlan_) {
        const PlanRow& row = plan_.rows[index];
        return {row.fields, row.file, &row};
    }
    SetStimulus stimulus{base_, {}, nullptr};
    // Mixed-radix digits of the index, the last field's digit lowest.
    for (auto values = fields_.rbegin(); values != fields_.rend(); ++values) {
        const std::uint64_t count = values->Count();
        SetFieldFromText(stimulus.fields, values->Name(), values->TextAt(index % count));
        index /= count;
    }
    return stimulus;
}

std::string StimulusSet::Where(std::uint64_t index) const {
    if (fromPlan_) {
        return planName_ + ": line " + std::to_string(plan_.rows[index].line);
    }
    // Counted from 1 in messages, while index is counted from 0.
    return "stimulus " + std::to_string(index + 1);
}

}  // namespace kestrin
