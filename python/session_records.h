#pragma once

// The session's files as Python rows, one dict per row: a plan's conditions, a results file's
// trials and the summary's table. The keys are the formats' own column names and the values come
// typed from the records the C++ reads, so a column the formats gain appears here with its type.

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "experiment/results_reader.h"
#include "experiment/results_values.h"
#include "experiment/session_plan.h"
#include "experiment/session_summary.h"

namespace kestrin::python {

// The rows are built as the file is read, one at a time, so that a large file costs the rows and
// little more: every row's keys are the same str objects, and a value the row before had in the
// same column is that row's very object (ints, floats and strs never change).
class SharedValues {
  public:
    template <typename Names>
    explicit SharedValues(const Names& names);
    // The column's value as Python's int, float or str (a text as os.fsdecode decodes it), the
    // column's last object when its last value was the same.
    pybind11::object Value(std::size_t column, const ResultsValue& value);
    const pybind11::str& Key(std::size_t column) const { return keys_[column]; }
    std::size_t Size() const { return keys_.size(); }

  private:
    // A value kept beyond its record: the text copied.
    using Kept = std::variant<std::int64_t, std::uint64_t, double, std::string>;
    static bool Same(const Kept& kept, const ResultsValue& value);

    std::vector<pybind11::str> keys_;
    std::vector<Kept> lastValues_;
    std::vector<pybind11::object> lastObjects_;
};

// The conditions of the plan at path, each with every field at the value the drawings use.
pybind11::list PlanRecords(const std::string& path);

// The trials of a results file, each under the header's names as many columns as its file has,
// typed as ResultsValues gives them: counts, fields, times and seeds as int, the response as
// float, texts as str (a participant's name that is no UTF-8 keeps its bytes).
pybind11::list ResultsColumns(const ResultsFile& file);
class ResultsRows {
  public:
    void Add(const TrialRecord& trial);
    const pybind11::list& Rows() const { return rows_; }

  private:
    std::optional<SharedValues> values_;  // made with the first row
    pybind11::list rows_;
};

// The columns of kestrin-session --summary's table: condition and the shown fields as int, the
// count as int, the statistics as float at full precision (NaN where the table leaves a cell
// empty).
pybind11::list SummaryColumns(const SessionSummary& summary);
pybind11::list SummaryRecords(const SessionSummary& summary);

}  // namespace kestrin::python
