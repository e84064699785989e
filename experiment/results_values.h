#pragma once

// A results record's cells as typed values, in the file's column order: what a front end that
// hands out numbers rather than text (the Python module) reads a row by, so that a column the
// format gains reaches it with its type. The names are the header's (ResultsHeader), by position.

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "experiment/results_format.h"

namespace kestrin {

// A count or a seed (uint64_t), a field's value or a time in ms (int64_t), the response's value
// (double) or a text cell (a view into the record).
using ResultsValue = std::variant<std::int64_t, std::uint64_t, double, std::string_view>;

// As many values as the record's file has columns: a record without plannedTrials has none for
// that column, as ResultsLine writes it. The record must outlive the views.
std::vector<ResultsValue> ResultsValues(const TrialRecord& record);

}  // namespace kestrin
