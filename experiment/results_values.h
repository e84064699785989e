#pragma once

// A results record's cells as typed values, in the file's column order: what a front end that
// hands out numbers rather than text (the Python module) reads a row by, so that a column the
// format gains reaches it with its type. The names are the header's (ResultsHeader of the
// record's method), by position.

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "experiment/results_format.h"

namespace kestrin {

// A count or a seed (uint64_t), a field's value or a time in ms (int64_t), the response's value
// (double), an Integer column of the method (int64_t) or a text cell (a view into the record or
// the method table).
using ResultsValue = std::variant<std::int64_t, std::uint64_t, double, std::string_view>;

// As many values as the record's file has columns, as ResultsLine writes them: none for
// planned_trials when plannedTrials is 0, none for method and its columns when methodRecorded is
// false; the method's columns typed by the method table (Integer as int64_t, Text as text). The
// record must outlive the views.
std::vector<ResultsValue> ResultsValues(const TrialRecord& record);

}  // namespace kestrin
