#pragma once

// A session plan's ranges and lists: a cell of a field may give several values as kestrin-render's
// set mode takes them (stimulus/field_values.h), and its row then stands for one row per value,
// in the values' order; a row with several such cells stands for every combination, the header's
// first such column varying slowest, like nested loops in the order of the columns. Each row it
// stands for is read as a plan's row is, so every value is checked by a plain cell's rules.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "export/csv_table.h"
#include "stimulus/field_names.h"

namespace kestrin {

// The most conditions a plan with ranges or lists may come to, so that a slip of a range's end
// is refused rather than filling the memory; a plan without them is never held to it.
inline constexpr std::uint64_t kMaxSweptConditions = 1000000;

// Counts the rows as they come: the row that brings a plan with a range or a list past
// kMaxSweptConditions conditions, or the first range or list of a plan already past it, is
// refused before any of its rows is read.
class PlanSweeps {
  public:
    explicit PlanSweeps(std::string source) : source_(std::move(source)) {}

    // A PlanRecordExpansion (export/stimulus_plan.h). Throws EPlanCellError for a range that
    // does not read (with the cell's line and column) and EPlanError for a plan past the bound.
    void Expand(const CsvRecord& record, std::span<const std::optional<Field>> fields,
                const std::function<void(const CsvRecord&)>& row);

  private:
    void Count(std::uint64_t conditions, std::size_t line);

    std::string source_;
    std::uint64_t conditions_ = 0;
    bool swept_ = false;
};

}  // namespace kestrin
