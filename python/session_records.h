#pragma once

// The session's files as Python rows, one dict per row: a plan's conditions, a results file's
// trials and the summary's table. The columns are taken from the files' own formats, so a column
// they gain appears here too (as the text of its cells until it is given a type below).

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "experiment/results_reader.h"
#include "experiment/session_plan.h"
#include "experiment/session_summary.h"

namespace kestrin::python {

// The rows are built as the file is read, one at a time, so that a large file costs the rows and
// little more: every row's keys are the same str objects, and a value the row before had in the
// same column is that row's very object (ints and strs never change).
class SharedValues {
  public:
    explicit SharedValues(const std::vector<std::string>& names);
    // The column's value for this cell: made by make unless the column's last cell was the same.
    template <typename Make>
    pybind11::object Value(std::size_t column, const std::string& text, const Make& make);
    const pybind11::str& Key(std::size_t column) const { return keys_[column]; }

  private:
    std::vector<pybind11::str> keys_;
    std::vector<std::string> lastTexts_;
    std::vector<pybind11::object> lastValues_;
};

// The conditions of the plan at path, each its thirteen fields with the values the drawings use.
pybind11::list PlanRecords(const std::string& path);

// The trials of a results file: trial, condition, the fields, rt_ms and seed as int, response
// as float, the rest as str (as os.fsdecode decodes them: a participant's name that is no UTF-8
// keeps its bytes).
pybind11::list ResultsColumns();
class ResultsRows {
  public:
    ResultsRows();
    void Add(const TrialRecord& trial, const CsvRecord& cells);
    const pybind11::list& Rows() const { return rows_; }

  private:
    std::vector<std::string> header_;
    SharedValues values_;
    pybind11::list rows_;
};

// The columns of kestrin-session --summary's table: condition and the shown fields as int, the
// count as int, the statistics as float at full precision (NaN where the table leaves a cell
// empty).
pybind11::list SummaryColumns(const SessionSummary& summary);
pybind11::list SummaryRecords(const SessionSummary& summary);

}  // namespace kestrin::python
