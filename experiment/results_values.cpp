/*
 * Turns one record into typed values in the file's column order: the fixed cells first, then
 * planned_trials only if recorded, then the method's name and its columns only if the row records
 * its method. Text values are views into the record or the method table, never copies.
 */
#include "experiment/results_values.h"

namespace kestrin {

std::vector<ResultsValue> ResultsValues(const TrialRecord& record) {
    std::vector<ResultsValue> values{std::string_view(record.participant),
                                     std::uint64_t{record.trial}, std::uint64_t{record.condition}};
    for (const std::int32_t value : record.values) {
        values.emplace_back(std::int64_t{value});
    }
    values.emplace_back(record.responseValue);
    values.emplace_back(record.rtMs);
    values.emplace_back(std::string_view(record.time));
    values.emplace_back(record.seed);
    values.emplace_back(std::string_view(record.plan));
    // A zero count stands for a file without the planned_trials column, so nothing is added and
    // every later value keeps the position ResultsLine gives it.
    if (record.plannedTrials != 0) {
        values.emplace_back(std::uint64_t{record.plannedTrials});
    }
    if (record.methodRecorded) {
        const MethodSpec& spec = SpecOf(record.method);
        values.emplace_back(spec.name);
        for (std::size_t i = 0; i < spec.columns.size(); ++i) {
            const MethodColumn& column = spec.columns[i];
            if (column.type == ColumnType::Integer) {
                // Integer columns come through MethodInteger; Text columns take the cell at the
                // column's own index, and at() throws if the record holds fewer cells.
                values.emplace_back(MethodInteger(record, column.name));
            } else {
                values.emplace_back(std::string_view(record.methodCells.at(i)));
            }
        }
    }
    return values;
}

}  // namespace kestrin
