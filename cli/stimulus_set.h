#pragma once

// The stimuli of a set, one at a time by index: either every combination of some fields'
// values (the first field varying slowest, like nested loops in the order given) or the rows of
// a plan. A combination is worked out from its index when asked for, so a set of any size costs
// the memory of its description.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/stimulus_plan.h"
#include "stimulus/field_texts.h"
#include "stimulus/field_values.h"

namespace kestrin {

// A set that cannot be rendered as described: too many stimuli, a bad or repeated name.
class ESetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SetStimulus {
    FieldTexts fields;
    std::string file;                  // the plan's `file` cell; empty when there is none
    const PlanRow* planRow = nullptr;  // the plan's row, for a set from a plan
};

class StimulusSet {
  public:
    // Every combination of the values; the fields not named keep base. Throws ESetError when
    // the number of stimuli does not fit in 64 bits.
    StimulusSet(std::vector<FieldValues> fields, const FieldTexts& base);
    // The rows of a plan; planName names it in messages.
    StimulusSet(StimulusPlan plan, std::string planName);

    std::uint64_t Size() const { return size_; }
    bool HasFileColumn() const { return plan_.hasFileColumn; }
    bool HasPpdColumn() const { return plan_.hasPpdColumn; }
    // index is 0-based.
    SetStimulus At(std::uint64_t index) const;
    // Where the stimulus comes from, for messages: "plan.csv: line 3" or "stimulus 3".
    std::string Where(std::uint64_t index) const;

  private:
    std::vector<FieldValues> fields_;
    FieldTexts base_;
    StimulusPlan plan_;
    std::string planName_;
    bool fromPlan_ = false;
    std::uint64_t size_ = 0;
};

}  // namespace kestrin
