/*
 * Turns the session's C++ records into Python lists of dicts. PythonValue maps each typed value to
 * int, float or str. SharedValues keeps one str key per column plus the last value and object of
 * each column, so that consecutive rows share objects. PlanRecords and ResultsRows go through
 * SharedValues, while SummaryRecords builds each value fresh.
 */
#include "python/session_records.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "experiment/results_format.h"
#include "python/python_text.h"
#include "stimulus/field_names.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

// Text goes through DecodedText so that undecodable bytes survive; double becomes float, and every
// other alternative becomes int.
template <typename Variant>
py::object PythonValue(const Variant& value) {
    return std::visit(
        [](const auto& held) -> py::object {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string_view>) {
                return DecodedText(held);
            } else if constexpr (std::is_same_v<Held, double>) {
                return py::float_(held);
            } else {
                return py::int_(held);
            }
        },
        value);
}

}  // namespace

// Both vectors start with one empty slot per name. A null lastObjects_ entry makes the first Value
// of each column build its object.
template <typename Names>
SharedValues::SharedValues(const Names& names)
    : lastValues_(std::size(names)), lastObjects_(std::size(names)) {
    for (const auto& name : names) {
        keys_.emplace_back(std::string(name));
    }
}

// The index test relies on ResultsValue listing its alternatives in Kept's order, with string_view
// where Kept has string; a text and an integer therefore never compare equal.
bool SharedValues::Same(const Kept& kept, const ResultsValue& value) {
    if (kept.index() != value.index()) {
        return false;
    }
    return std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                return std::get<std::string_view>(value) == held;
            } else {
                return std::get<Held>(value) == held;
            }
        },
        kept);
}

py::object SharedValues::Value(std::size_t column, const ResultsValue& value) {
    // A column holding 5, 5, 7 in three rows builds int 5 once, returns that same object for the
    // second row, and builds 7 for the third.
    if (!lastObjects_[column] || !Same(lastValues_[column], value)) {
        lastObjects_[column] = PythonValue(value);
        std::visit(
            [&](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<Held, std::string_view>) {
                    lastValues_[column] = std::string(held);
                } else {
                    lastValues_[column] = held;
                }
            },
            value);
    }
    return lastObjects_[column];
}

py::list PlanRecords(const std::string& path) {
    SharedValues values(kFieldNames);
    py::list records;
    ForEachSessionCondition(path, [&](const FieldTexts& condition) {
        const TStimulusParams params = DrawnParams(condition);
        py::dict record;
        // FieldValue reads every field of the drawn parameters as int64, and each fills the column
        // of the same index in kFieldNames.
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const std::int64_t value = FieldValue(params, static_cast<Field>(i));
            record[values.Key(i)] = values.Value(i, value);
        }
        records.append(record);
    });
    return records;
}

py::list ResultsColumns(const ResultsFile& file) {
    std::vector<std::string> header = ResultsHeader(file.method);
    if (!file.methodRecorded) {
        // A file from before the method column: the columns of the format before it.
        header.resize(kResultsColumnCount);
    }
    py::list columns;
    for (const std::string& name : header) {
        columns.append(name);
    }
    return columns;
}

void ResultsRows::Add(const TrialRecord& trial) {
    // The header comes from the first trial's method, and every later trial reuses it.
    if (!values_) {
        values_.emplace(ResultsHeader(trial.method));
    }
    const std::vector<ResultsValue> cells = ResultsValues(trial);
    // More cells than names would index past the keys. Fewer cells simply leave the row with fewer
    // keys.
    if (cells.size() > values_->Size()) {
        throw std::logic_error("a results record has more values than the header has names");
    }
    py::dict record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        record[values_->Key(i)] = values_->Value(i, cells[i]);
    }
    rows_.append(record);
}

py::list SummaryColumns(const SessionSummary& summary) {
    py::list columns;
    for (const std::string& name : SummaryHeader(summary)) {
        columns.append(name);
    }
    return columns;
}

py::list SummaryRecords(const SessionSummary& summary) {
    const std::vector<std::string> header = SummaryHeader(summary);
    // Each header name becomes a Python str once and is shared as a key by every row; the values
    // are not shared here.
    std::vector<py::str> keys(header.begin(), header.end());
    py::list records;
    for (const ConditionSummary& condition : summary.conditions) {
        const std::vector<SummaryValue> values = SummaryValues(summary, condition);
        if (values.size() != keys.size()) {
            throw std::logic_error("a summary row has another number of values than its header");
        }
        py::dict record;
        for (std::size_t i = 0; i < values.size(); ++i) {
            record[keys[i]] = PythonValue(values[i]);
        }
        records.append(record);
    }
    return records;
}

}  // namespace kestrin::python
