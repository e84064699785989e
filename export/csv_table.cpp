#include "export/csv_table.h"

#include <utility>

namespace kestrin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads records one character at a time; the only state is where the reader stands.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {
        if (text_.starts_with(kByteOrderMark)) {
            pos_ = kByteOrderMark.size();
        }
    }

    std::vector<CsvRecord> ReadAll() {
        std::vector<CsvRecord> records;
        ForEach([&](CsvRecord&& record) { records.push_back(std::move(record)); });
        return records;
    }

    void ForEach(const std::function<void(CsvRecord&&)>& visit) {
        while (SkipEmptyLines()) {
            visit(ReadRecord());
        }
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }

    // Consumes a line break (CRLF, LF or a lone CR) if one stands here.
    bool TakeLineBreak() {
        if (AtEnd() || (Peek() != '\n' && Peek() != '\r')) {
            return false;
        }
        if (Peek() == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
        ++line_;
        return true;
    }

    bool SkipEmptyLines() {
        while (TakeLineBreak()) {
        }
        return !AtEnd();
    }

    CsvRecord ReadRecord() {
        CsvRecord record;
        for (;;) {
            record.push_back(ReadCell(record.size() + 1));
            if (AtEnd() || TakeLineBreak()) {
                return record;
            }
            ++pos_;  // the comma
        }
    }

    CsvCell ReadCell(std::size_t column) {
        CsvCell cell{{}, line_, column};
        if (!AtEnd() && Peek() == '"') {
            ReadQuoted(cell);
            return cell;
        }
        while (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r') {
            if (Peek() == '"') {
                throw ECsvSyntaxError(
                    Translatable("CsvTable",
                                 "a quote inside an unquoted cell at line %1, column %2"),
                    line_, column);
            }
            cell.text += Peek();
            ++pos_;
        }
        return cell;
    }

    void ReadQuoted(CsvCell& cell) {
        ++pos_;  // the opening quote
        for (;;) {
            if (AtEnd()) {
                throw ECsvSyntaxError(
                    Translatable("CsvTable",
                                 "a quoted cell that is never closed at line %1, column %2"),
                    cell.line, cell.column);
            }
            const char c = Peek();
            ++pos_;
            if (c == '"') {
                if (AtEnd() || Peek() != '"') {
                    break;
                }
                ++pos_;  // a doubled quote stands for one
            } else if (c == '\n' || (c == '\r' && (AtEnd() || Peek() != '\n'))) {
                ++line_;
            }
            cell.text += c;
        }
        if (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r') {
            throw ECsvSyntaxError(
                Translatable("CsvTable", "text after a closing quote at line %1, column %2"), line_,
                cell.column);
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

ECsvSyntaxError::ECsvSyntaxError(TranslatableText problem, std::size_t line, std::size_t column)
    : ETranslatableError(MessagePattern(problem, {std::to_string(line), std::to_string(column)})),
      line_(line),
      column_(column) {}

std::vector<CsvRecord> ParseCsv(std::string_view text) {
    return CsvReader(text).ReadAll();
}

void ForEachCsvRecord(std::string_view text, const std::function<void(CsvRecord&&)>& visit) {
    CsvReader(text).ForEach(visit);
}

std::string CsvQuoted(std::string_view cell) {
    const bool needsQuotes = cell.find_first_of(",\"\r\n") != std::string_view::npos ||
                             (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
    if (!needsQuotes) {
        return std::string(cell);
    }
    std::string quoted = "\"";
    for (const char c : cell) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string CsvLine(std::span<const std::string> cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += CsvQuoted(cells[i]);
    }
    line += '\n';
    return line;
}

}  // namespace kestrin
