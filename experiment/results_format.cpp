#include "experiment/results_format.h"

#include <cstdio>

#include "export/csv_table.h"

namespace kestrin {
namespace {

constexpr std::string_view kCsvSuffix = ".csv";
// "_YYYYMMDD-HHMMSS.csv"
constexpr std::size_t kStampedSuffixLength = 1 + 8 + 1 + 6 + 4;

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> ResultsHeader() {
    std::vector<std::string> header{"participant", "trial", "condition"};
    for (const std::string_view name : kFieldNames) {
        header.emplace_back(name);
    }
    for (const char* name : {"response", "rt_ms", "time", "seed", "plan", "planned_trials"}) {
        header.emplace_back(name);
    }
    return header;
}

std::string ResultsHeaderLine() {
    return CsvLine(ResultsHeader());
}

std::string ResultsLine(const TrialRecord& record) {
    std::vector<std::string> cells{record.participant, std::to_string(record.trial),
                                   std::to_string(record.condition)};
    for (const std::int32_t value : record.values) {
        cells.push_back(std::to_string(value));
    }
    cells.push_back(record.response);
    cells.push_back(std::to_string(record.rtMs));
    cells.push_back(record.time);
    cells.push_back(std::to_string(record.seed));
    cells.push_back(record.plan);
    if (record.plannedTrials != 0) {
        cells.push_back(std::to_string(record.plannedTrials));
    }
    return CsvLine(cells);
}

std::string IsoLocalTime(std::time_t time) {
    const std::tm local = LocalTime(time);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    const long offset = local.tm_gmtoff;
    // Offsets stay within a day, so hours have two digits.
    const int minutes = static_cast<int>((offset < 0 ? -offset : offset) / 60 % (24 * 60));
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return std::string(stamp) + zone;
}

std::string ResultsFileName(std::string_view participant, std::time_t start) {
    const std::tm local = LocalTime(start);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "_%Y%m%d-%H%M%S.csv", &local);
    return std::string(participant) + stamp;
}

std::string ParticipantOfFileName(std::string_view fileName) {
    if (fileName.size() <= kStampedSuffixLength || !fileName.ends_with(kCsvSuffix)) {
        return {};
    }
    const std::string_view stamped = fileName.substr(fileName.size() - kStampedSuffixLength);
    if (stamped[0] != '_' || !IsDigits(stamped.substr(1, 8)) || stamped[9] != '-' ||
        !IsDigits(stamped.substr(10, 6))) {
        return {};
    }
    return std::string(fileName.substr(0, fileName.size() - kStampedSuffixLength));
}

std::string ResultsStem(std::string_view resultsPath) {
    if (resultsPath.ends_with(kCsvSuffix)) {
        resultsPath.remove_suffix(kCsvSuffix.size());
    }
    return std::string(resultsPath);
}

}  // namespace kestrin
