#include "python/session_records.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "export/csv_table.h"
#include "python/python_text.h"
#include "session/core/results_format.h"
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

py::list PlanRecords(const SessionPlan& plan) {
    py::list records;
    for (const FieldTexts& condition : plan.conditions) {
        const TStimulusParams params = DrawnParams(condition);
        py::dict record;
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const auto field = static_cast<Field>(i);
            record[py::str(std::string(FieldName(field)))] = FieldValue(params, field);
        }
        records.append(record);
    }
    return records;
}

py::list ResultsColumns() {
    py::list columns;
    for (const std::string& name : ResultsHeader()) {
        columns.append(name);
    }
    return columns;
}

py::list ResultsRecords(const ResultsFile& file) {
    const std::vector<std::string> header = ResultsHeader();
    py::list records;
    for (const TrialRecord& trial : file.trials) {
        // The record's cells exactly as the file holds them, in the file's column order; a
        // record may have fewer cells than the header names, as an older file's do.
        const CsvRecord cells = ParseCsv(ResultsLine(trial)).front();
        py::dict record;
        for (std::size_t i = 0; i < std::min(header.size(), cells.size()); ++i) {
            const std::string& name = header[i];
            const std::string& text = cells[i].text;
            if (name == "response") {
                record[py::str(name)] = trial.responseValue;
            } else if (IsIntegerResultsColumn(name)) {
                record[py::str(name)] = py::int_(py::str(text));
            } else {
                record[py::str(name)] = DecodedText(text);
            }
        }
        records.append(record);
    }
    return records;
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
