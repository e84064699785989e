/*
 * Writes and names the results CSV of a session. ResultsHeader lists the fixed columns, the field
 * names, the session columns and then the method's own columns, and ResultsLine emits a record's
 * cells in that same order, leaving out the columns an older file lacks so that appended rows
 * match its header. MethodText and MethodInteger find a method cell by its column name. The time
 * and file-name helpers format local time, and ParticipantOfFileName undoes ResultsFileName by
 * checking the fixed-length stamped suffix that ResultsFileName appends.
 */
#include "experiment/results_format.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "export/csv_table.h"

namespace kestrin {
namespace {

constexpr std::string_view kCsvSuffix = ".csv";
// "_YYYYMMDD-HHMMSS.csv"
constexpr std::size_t kStampedSuffixLength = 1 + 8 + 1 + 6 + 4;

// localtime_r fills the caller's struct, so concurrent calls do not share one static result;
// tm_gmtoff is read from it in IsoLocalTime.
std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

// The order here must match the cells of ResultsLine; kResultsColumnCount counts the cells up to
// planned_trials, and the reader cuts this header to that length to rebuild the older header
// forms.
std::vector<std::string> ResultsHeader(Method method) {
    std::vector<std::string> header{"participant", "trial", "condition"};
    for (const std::string_view name : kFieldNames) {
        header.emplace_back(name);
    }
    for (const char* name :
         {"response", "rt_ms", "time", "seed", "plan", "planned_trials", "method"}) {
        header.emplace_back(name);
    }
    for (const MethodColumn& column : SpecOf(method).columns) {
        header.emplace_back(column.name);
    }
    return header;
}

std::string ResultsHeaderLine(Method method) {
    return CsvLine(ResultsHeader(method));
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
    // Zero stands for a file without planned_trials, so its rows keep the header's cell count.
    if (record.plannedTrials != 0) {
        cells.push_back(std::to_string(record.plannedTrials));
    }
    if (record.methodRecorded) {
        cells.emplace_back(SpecOf(record.method).name);
        cells.insert(cells.end(), record.methodCells.begin(), record.methodCells.end());
    }
    return CsvLine(cells);
}

const std::string& MethodText(const TrialRecord& record, std::string_view column) {
    const std::span<const MethodColumn> columns = SpecOf(record.method).columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == column) {
            return record.methodCells.at(i);
        }
    }
    throw std::out_of_range(std::string(SpecOf(record.method).name) + " has no column " +
                            std::string(column));
}

std::int64_t MethodInteger(const TrialRecord& record, std::string_view column) {
    const std::string& text = MethodText(record, column);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole cell must be consumed: " 12", "12a" and "+12" are refused, while "-12" is read.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::out_of_range(std::string(column) + " is no integer: " + text);
    }
    return value;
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
    // The name must be longer than the suffix, so the participant part is never empty; only the
    // shape of the stamp is checked, not whether it is a real date.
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
    // Only an exact, lower-case ".csv" is removed; any other name is returned whole.
    if (resultsPath.ends_with(kCsvSuffix)) {
        resultsPath.remove_suffix(kCsvSuffix.size());
    }
    return std::string(resultsPath);
}

}  // namespace kestrin
