#pragma once

// Whether the rows of one results file can have come from the plan they name: a condition is a
// row of the plan (1-based), its figure kind is a kind of the table (figure_kinds.h), every row
// of one condition carries the same values (but ComparisonLength for a method that records the
// length it showed: comparisonFromPlan, method_table.h), and rows of the built-in plan carry that
// plan's own values. A file whose rows
// contradict its plan has been edited or mixed up, and its numbers cannot be summarised.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "experiment/results_format.h"
#include "stimulus/message_pattern.h"

namespace kestrin {

class PlanAgreement {
  public:
    // The problem with trial, read from line, or nothing when it agrees with the rows before.
    std::optional<MessagePattern> Check(const TrialRecord& trial, std::size_t line);

  private:
    struct Seen {
        std::array<std::int32_t, kFieldCount> values;
        std::size_t line;
    };
    std::map<std::size_t, Seen> seen_;  // by condition
};

}  // namespace kestrin
