#pragma once

// The results file of one session: a CSV table with one header row and one row per answer, in
// the order the trials were shown. Columns: participant, trial (1, 2, ...), condition (the
// plan's data row, 1-based), the thirteen field names with the values drawn, response (a
// half-width decimal number), rt_ms (whole milliseconds from the figure appearing to Enter),
// time (local ISO 8601 with the offset), seed, plan (the plan file's SHA-256, or the built-in
// design's identity: session_plan.h) and planned_trials (how many trials the session has, so
// that a finished file stays finished when a later session plans more repeats), method (the
// method's name, method_table.h) and then the columns that method adds, in the table's order.
// Files written before the method column are magnitude estimation, and those written before
// planned_trials lack that column too; they are read, and appended to, as they are. The file
// is named ID_YYYYMMDD-HHMMSS.csv after the participant and the session's start.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/method_table.h"
#include "stimulus/field_names.h"

namespace kestrin {

struct TrialRecord {
    std::string participant;
    std::size_t trial = 0;
    std::size_t condition = 0;
    std::array<std::int32_t, kFieldCount> values{};  // in the order of kFieldNames
    std::string response;
    double responseValue = 0;
    std::int64_t rtMs = 0;
    std::string time;
    std::uint64_t seed = 0;
    std::string plan;
    std::size_t plannedTrials = 0;  // 0 in a file without the planned_trials column
    Method method = Method::Magnitude;
    bool methodRecorded = true;            // false: a file without the method column
    std::vector<std::string> methodCells;  // the method's columns, in table order, as written
};

// The columns before method: those of the files written before it.
inline constexpr std::size_t kResultsColumnCount = 3 + kFieldCount + 6;
// The files written before planned_trials.
inline constexpr std::size_t kUnplannedResultsColumnCount = kResultsColumnCount - 1;

// The header cells of a new file of that method, in file order.
std::vector<std::string> ResultsHeader(Method method);

// The header, or one record, as one LF-terminated CSV line. A record is written as its file has
// it: without planned_trials when plannedTrials is 0, without method and its columns when
// methodRecorded is false.
std::string ResultsHeaderLine(Method method);
std::string ResultsLine(const TrialRecord& record);

// The value of an Integer column of the record's method, by its name, and the text of any of
// its columns; both throw std::out_of_range for a name the method has not (or, for
// MethodInteger, a cell that is no integer).
std::int64_t MethodInteger(const TrialRecord& record, std::string_view column);
const std::string& MethodText(const TrialRecord& record, std::string_view column);

// The local time as 2026-12-16T09:05:03+09:00.
std::string IsoLocalTime(std::time_t time);

// "ID_YYYYMMDD-HHMMSS.csv" for a session starting at that local time.
std::string ResultsFileName(std::string_view participant, std::time_t start);

// The participant part of a results file name, or empty when the name is not of that form.
std::string ParticipantOfFileName(std::string_view fileName);

// The name of a results file without ".csv": the stem of the summary files written beside it.
std::string ResultsStem(std::string_view resultsPath);

}  // namespace kestrin
