#pragma once

// CSV tables as RFC 4180 has them: cells separated by commas, records by CRLF or LF; a quoted
// cell may hold commas, line breaks and quotes (doubled). A UTF-8 byte-order mark at the start is
// skipped and so are empty lines. Every cell remembers where it began, so that a message about a
// bad value can point at it. Writing quotes only the cells that need it and ends records with LF.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stimulus/message_pattern.h"

namespace kestrin {

struct CsvCell {
    std::string text;
    std::size_t line = 0;    // 1-based line of the text where the cell begins
    std::size_t column = 0;  // 1-based position of the cell in its record
};

using CsvRecord = std::vector<CsvCell>;

// Text that is no CSV: a quote inside an unquoted cell, text after a closing quote, a quoted
// cell never closed. what() names the line and column.
class ECsvSyntaxError : public ETranslatableError {
  public:
    // problem's %1 and %2 stand for the line and the column.
    ECsvSyntaxError(TranslatableText problem, std::size_t line, std::size_t column);

    std::size_t Line() const { return line_; }
    std::size_t Column() const { return column_; }

  private:
    std::size_t line_;
    std::size_t column_;
};

std::vector<CsvRecord> ParseCsv(std::string_view text);

// The records one at a time, in order, each let go before the next is read: a large table is
// never held as cells whole. Throws ECsvSyntaxError when it comes to text that is no CSV.
void ForEachCsvRecord(std::string_view text, const std::function<void(CsvRecord&&)>& visit);

// The cell as CSV: unchanged, or in quotes with its quotes doubled when it holds a comma, a quote,
// a line break or a leading or trailing blank.
std::string CsvQuoted(std::string_view cell);

// One record: the cells quoted as needed, joined by commas, ended by a line feed.
std::string CsvLine(std::span<const std::string> cells);

}  // namespace kestrin
