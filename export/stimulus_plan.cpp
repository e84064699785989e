#include "export/stimulus_plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_set>

#include "export/csv_table.h"
#include "export/decimal_text.h"
#include "export/image_format.h"

namespace kestrin {
namespace {

// The columns besides the fields.
enum class Extra { None, File, Sha256, Format, Panel, Ppd, Ignored };

Extra ExtraColumn(std::string_view name) {
    if (name == "file") {
        return Extra::File;
    }
    if (name == "sha256") {
        return Extra::Sha256;
    }
    if (name == "format") {
        return Extra::Format;
    }
    if (name == "panel") {
        return Extra::Panel;
    }
    if (name == "ppd") {
        return Extra::Ppd;
    }
    // The sizes in degrees a manifest adds follow from the fields and the ppd: not read.
    return name.ends_with("_deg") ? Extra::Ignored : Extra::None;
}

std::string Where(std::string_view source, std::size_t line, std::size_t column) {
    return std::string(source) + ": line " + std::to_string(line) + ", column " +
           std::to_string(column);
}

// What each header cell stands for: a field, one of the extra columns, or nothing to read.
struct Column {
    std::optional<Field> field;
    Extra extra = Extra::None;
};

// A set of names keeps a header of any width linear to check.
std::vector<Column> ReadHeader(const CsvRecord& header, std::string_view source,
                               StimulusPlan& plan) {
    std::vector<Column> columns;
    columns.reserve(header.size());
    std::unordered_set<std::string_view> seen;
    seen.reserve(header.size());
    for (const CsvCell& cell : header) {
        if (!seen.insert(cell.text).second) {
            throw EPlanError(Where(source, cell.line, cell.column) + ": the column '" + cell.text +
                                 "' appears twice",
                             {cell.line, cell.column});
        }
        Column column;
        if ((column.field = FieldByName(cell.text))) {
            plan.namedFields.push_back(*column.field);
        } else if ((column.extra = ExtraColumn(cell.text)) == Extra::None) {
            throw EPlanError(
                Where(source, cell.line, cell.column) + ": unknown field '" + cell.text + "'",
                {cell.line, cell.column});
        }
        plan.hasFileColumn = plan.hasFileColumn || column.extra == Extra::File;
        plan.hasPpdColumn = plan.hasPpdColumn || column.extra == Extra::Ppd;
        columns.push_back(column);
    }
    return columns;
}

[[noreturn]] void ThrowBadCell(const CsvCell& cell, std::string_view source,
                               std::string_view expected) {
    throw EPlanCellError("'" + cell.text + "' " + std::string(expected) + " (" +
                             Where(source, cell.line, cell.column) + ")",
                         {cell.line, cell.column});
}

void ReadExtraCell(PlanRow& row, Extra extra, const CsvCell& cell, std::string_view source) {
    switch (extra) {
        case Extra::File:
            row.file = cell.text;
            break;
        case Extra::Sha256:
            row.sha256 = cell.text;
            break;
        case Extra::Format:
            if (!FormatByWord(cell.text)) {
                ThrowBadCell(cell, source, "is not a format: " + FormatWords(" or "));
            }
            row.format = cell.text;
            break;
        case Extra::Panel:
            if (cell.text != "test" && cell.text != "comparison") {
                ThrowBadCell(cell, source, "is not a panel: test or comparison");
            }
            row.comparison = cell.text == "comparison";
            break;
        case Extra::Ppd:
            row.pixelsPerDegree = ParsePixelsPerDegreeText(cell.text);
            if (!row.pixelsPerDegree) {
                ThrowBadCell(cell, source, "is not a number of pixels per degree above 0");
            }
            break;
        case Extra::None:
        case Extra::Ignored:
            break;
    }
}

PlanRow ReadRow(const CsvRecord& record, const std::vector<Column>& columns,
                std::string_view source, const FieldTexts& base) {
    if (record.size() != columns.size()) {
        throw EPlanError(Where(source, record.front().line, record.size()) + ": " +
                             std::to_string(record.size()) + " cells where the header has " +
                             std::to_string(columns.size()),
                         {record.front().line, record.size()});
    }
    PlanRow row;
    row.fields = base;
    row.line = record.front().line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CsvCell& cell = record[i];
        if (!columns[i].field) {
            ReadExtraCell(row, columns[i].extra, cell, source);
        } else {
            try {
                AssignCheckedFieldText(row.fields, *columns[i].field, cell.text);
            } catch (const std::runtime_error& error) {
                throw EPlanCellError(
                    std::string(error.what()) + " (" + Where(source, cell.line, cell.column) + ")",
                    {cell.line, cell.column});
            }
        }
    }
    return row;
}

}  // namespace

std::optional<double> ParsePixelsPerDegreeText(std::string_view text) {
    double value = 0.0;
    if (!ReadDecimal(text, value) || !std::isfinite(value) || value <= 0.0) {
        return std::nullopt;
    }
    return value;
}

// The text is read one record at a time, so that only the rows, never all the cells, are held.
StimulusPlan ReadStimulusPlan(std::string_view csvText, std::string_view source,
                              const FieldTexts& base) {
    StimulusPlan plan;
    std::vector<Column> columns;
    bool haveHeader = false;
    // Room for a row a line, so the rows are never moved as they come in; empty lines and
    // quoted line breaks make it a little more than needed. Without that much memory the rows
    // still come in, so only the rows themselves can be too many.
    try {
        plan.rows.reserve(
            static_cast<std::size_t>(std::count(csvText.begin(), csvText.end(), '\n')));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    try {
        ForEachCsvRecord(csvText, [&](CsvRecord&& record) {
            if (!haveHeader) {
                columns = ReadHeader(record, source, plan);
                haveHeader = true;
            } else {
                plan.rows.push_back(ReadRow(record, columns, source, base));
            }
        });
    } catch (const ECsvSyntaxError& error) {
        throw EPlanError(std::string(source) + ": " + error.what(), {error.Line(), error.Column()});
    }
    if (!haveHeader) {
        throw EPlanError(std::string(source) + ": no header row naming the fields");
    }
    return plan;
}

std::string ReadPlanText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string text;
    bool complete = fd >= 0;
    while (complete) {
        char buffer[65536];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            complete = got == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    const int reason = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!complete) {
        throw EPlanError(path + ": cannot be read: " + std::strerror(reason));
    }
    return text;
}

StimulusPlan ReadStimulusPlanFile(const std::string& path, const FieldTexts& base) {
    return ReadStimulusPlan(ReadPlanText(path), path, base);
}

}  // namespace kestrin
