#pragma once

// Reads a results file back, for resume and for the summary. A last line without its line feed
// is a write torn by a crash: it is dropped, never read as data. Anything else that does not
// follow the format (another header, a row of the wrong shape, a value that is no number, trials
// out of sequence, rows of another participant, seed, plan or method, a method cell that is no
// method or not the one the header's columns belong to, a method column's cell of the wrong
// type, rows that contradict their plan, lines ended by CR alone) makes the file no results
// file. Columns are found by their names in the header.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/results_format.h"
#include "export/csv_table.h"
#include "stimulus/message_pattern.h"

namespace kestrin {

// what() names the file and, where there is one, the line that breaks the format.
class ENotResultsFile : public ETranslatableError {
  public:
    using ETranslatableError::ETranslatableError;
};

struct ResultsFile {
    std::string path;
    std::vector<TrialRecord> trials;
    std::size_t keptBytes = 0;     // the length up to and including the last line feed
    bool tornLineDropped = false;  // bytes after the last line feed were left out
    std::size_t columnCount = kResultsColumnCount;  // the header's number of cells
    // The method of its rows; of a file with only a header, the first the header's columns fit.
    // Magnitude for a file without the method column.
    Method method = Method::Magnitude;
    bool methodRecorded = true;  // false: a file without the method column
};

// A trial as read, and its record's cells exactly as the file holds them.
using TrialVisitor = std::function<void(TrialRecord&& trial, const CsvRecord& cells)>;

// source names the file in messages.
ResultsFile ParseResultsText(std::string_view text, std::string_view source);

// The same reading and checks, each trial handed to visit in order instead of kept (the file
// returned has no trials), so that a large file is never held whole as cells or trials. Text
// that is no CSV is refused before any trial is visited, wherever it is, as ParseResultsText
// refuses it; a later problem after the trials before it were visited.
ResultsFile ForEachResultsTrial(std::string_view text, std::string_view source,
                                const TrialVisitor& visit);

// Throws ENotResultsFile, also for a file that cannot be read.
ResultsFile ReadResultsFile(const std::string& path);
ResultsFile ReadResultsFileTrials(const std::string& path, const TrialVisitor& visit);

}  // namespace kestrin
