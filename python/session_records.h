#pragma once

// The session's files as Python rows, one dict per row: a plan's conditions, a results file's
// trials and the summary's table. The columns are taken from the files' own formats, so a column
// they gain appears here too (as the text of its cells until it is given a type below).

#include <pybind11/pybind11.h>

#include "session/core/results_reader.h"
#include "session/core/session_plan.h"
#include "session/core/session_summary.h"

namespace kestrin::python {

// Each condition's thirteen fields with the values the drawings use.
pybind11::list PlanRecords(const SessionPlan& plan);

// trial, condition, the fields, rt_ms and seed as int, response as float, the rest as str (as
// os.fsdecode decodes them: a participant's name that is no UTF-8 keeps its bytes).
pybind11::list ResultsColumns();
pybind11::list ResultsRecords(const ResultsFile& file);

// The columns of kestrin-session --summary's table: condition and the shown fields as int, the
// count as int, the statistics as float at full precision (NaN where the table leaves a cell
// empty).
pybind11::list SummaryColumns(const SessionSummary& summary);
pybind11::list SummaryRecords(const SessionSummary& summary);

}  // namespace kestrin::python
