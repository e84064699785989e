#include "python/session_records.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "experiment/results_format.h"
#include "export/csv_table.h"
#include "python/python_text.h"
#include "stimulus/field_names.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

py::list Names(const CsvRecord& record) {
    py::list names;
    for (const CsvCell& cell : record) {
        names.append(cell.text);
    }
    return names;
}

py::object PythonValue(const ResultsValue& value) {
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

template <typename Names>
SharedValues::SharedValues(const Names& names)
    : lastValues_(std::size(names)), lastObjects_(std::size(names)) {
    for (const auto& name : names) {
        keys_.emplace_back(std::string(name));
    }
}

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
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const std::int64_t value = FieldValue(params, static_cast<Field>(i));
            record[values.Key(i)] = values.Value(i, value);
        }
        records.append(record);
    });
    return records;
}

py::list ResultsColumns() {
    py::list columns;
    for (const std::string& name : ResultsHeader()) {
        columns.append(name);
    }
    return columns;
}

void ResultsRows::Add(const TrialRecord& trial) {
    if (!values_) {
        values_.emplace(ResultsHeader());
    }
    const std::vector<ResultsValue> cells = ResultsValues(trial);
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
