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
    if (record.plannedTrials != 0) {
        values.emplace_back(std::uint64_t{record.plannedTrials});
    }
    return values;
}

}  // namespace kestrin
