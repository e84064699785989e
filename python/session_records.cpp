#include "python/session_records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "experiment/results_format.h"
#include "export/csv_table.h"
#include "python/python_text.h"
#include "stimulus/field_names.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

bool IsIntegerResultsColumn(std::string_view name) {
    constexpr auto kCounters =
        std::to_array<std::string_view>({"trial", "condition", "rt_ms", "seed", "planned_trials"});
    return FieldByName(name) ||
           std::find(kCounters.begin(), kCounters.end(), name) != kCounters.end();
}

py::list Names(const CsvRecord& record) {
    py::list names;
    for (const CsvCell& cell : record) {
        names.append(cell.text);
    }
    return names;
}

}  // namespace

SharedValues::SharedValues(const std::vector<std::string>& names)
    : lastTexts_(names.size()), lastValues_(names.size()) {
    for (const std::string& name : names) {
        keys_.emplace_back(name);
    }
}

template <typename Make>
py::object SharedValues::Value(std::size_t column, const std::string& text, const Make& make) {
    if (!lastValues_[column] || lastTexts_[column] != text) {
        lastValues_[column] = make();
        lastTexts_[column] = text;
    }
    return lastValues_[column];
}

py::list PlanRecords(const std::string& path) {
    SharedValues values(std::vector<std::string>(kFieldNames.begin(), kFieldNames.end()));
    py::list records;
    ForEachSessionCondition(path, [&](const FieldTexts& condition) {
        const TStimulusParams params = DrawnParams(condition);
        py::dict record;
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const std::int32_t value = FieldValue(params, static_cast<Field>(i));
            record[values.Key(i)] =
                values.Value(i, std::to_string(value), [&] { return py::int_(value); });
        }
        records.append(record);
    });
    return records;
}

py::list ResultsColumns() {
    py::list columns;
    for (const std::string& name : ResultsHeader(Method::Magnitude)) {
        columns.append(name);
    }
    return columns;
}

ResultsRows::ResultsRows() : header_(ResultsHeader(Method::Magnitude)), values_(header_) {}

void ResultsRows::Add(const TrialRecord& trial, const CsvRecord& cells) {
    // A record may have fewer cells than the header names, as an older file's do.
    py::dict record;
    for (std::size_t i = 0; i < std::min(header_.size(), cells.size()); ++i) {
        const std::string& name = header_[i];
        const std::string& text = cells[i].text;
        py::object value;
        if (name == "response") {
            value = values_.Value(i, text, [&] { return py::float_(trial.responseValue); });
        } else if (IsIntegerResultsColumn(name)) {
            value = values_.Value(i, text, [&] { return py::int_(py::str(text)); });
        } else {
            value = values_.Value(i, text, [&] { return py::object(DecodedText(text)); });
        }
        record[values_.Key(i)] = value;
    }
    rows_.append(record);
}

py::list SummaryColumns(const SessionSummary& summary) {
    return Names(ParseCsv(SummaryCsv(summary)).front());
}

py::list SummaryRecords(const SessionSummary& summary) {
    const std::vector<CsvRecord> table = ParseCsv(SummaryCsv(summary));
    const CsvRecord& header = table.front();
    py::list records;
    for (std::size_t row = 0; row < summary.conditions.size(); ++row) {
        const ConditionSummary& condition = summary.conditions[row];
        py::dict record;
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string& name = header[i].text;
            const py::str key(name);
            if (name == "condition") {
                record[key] = condition.condition;
            } else if (const std::optional<Field> field = FieldByName(name)) {
                record[key] = condition.values[FieldIndex(*field)];
            } else if (name == "n" || name == "participants") {
                record[key] = condition.moments.n;
            } else if (name == "mean") {
                record[key] = condition.moments.mean;
            } else if (name == "sd") {
                record[key] = condition.moments.sd;
            } else if (name == "se") {
                record[key] = condition.moments.se;
            } else if (name == "veridical") {
                record[key] = condition.veridical;
            } else {
                record[key] = DecodedText(table.at(row + 1).at(i).text);
            }
        }
        records.append(record);
    }
    return records;
}

}  // namespace kestrin::python
