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
#include <utility>
#include <vector>

#include "export/csv_table.h"
#include "export/decimal_text.h"
#include "export/image_format.h"
#include "stimulus/quoted_text.h"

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

// A problem at a cell of the header or a row: "plan.csv: line 1, column 2: ..."; pattern's %1 to
// %3 stand for the plan, the line and the column, %4 on for more.
EPlanError PlanErrorAt(TranslatableText pattern, std::string_view source, std::size_t line,
                       std::size_t column, std::vector<MessagePart> more) {
    std::vector<MessagePart> parts{std::string(source), std::to_string(line),
                                   std::to_string(column)};
    parts.insert(parts.end(), more.begin(), more.end());
    return EPlanError(MessagePattern(pattern, std::move(parts)), {line, column});
}

// The cell's problem, then where the cell is: "... (plan.csv: line 3, column 2)".
MessagePattern InCell(const MessagePart& problem, const CsvCell& cell, std::string_view source) {
    return MessagePattern(
        Translatable("StimulusPlan", "%1 (%2: line %3, column %4)"),
        {problem, std::string(source), std::to_string(cell.line), std::to_string(cell.column)});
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
            throw PlanErrorAt(Translatable("StimulusPlan",
                                           "%1: line %2, column %3: the column '%4' appears twice"),
                              source, cell.line, cell.column, {QuotedPart(cell.text)});
        }
        Column column;
        if ((column.field = FieldByName(cell.text))) {
            plan.namedFields.push_back(*column.field);
        } else if ((column.extra = ExtraColumn(cell.text)) == Extra::None) {
            throw PlanErrorAt(
                Translatable("StimulusPlan", "%1: line %2, column %3: unknown field '%4'"), source,
                cell.line, cell.column, {QuotedPart(cell.text)});
        }
        plan.hasFileColumn = plan.hasFileColumn || column.extra == Extra::File;
        plan.hasPpdColumn = plan.hasPpdColumn || column.extra == Extra::Ppd;
        columns.push_back(column);
    }
    return columns;
}

// problem's %1 stands for the cell's text.
// The problem's %1 is the cell's text; more parts follow it as %2, %3 ...
[[noreturn]] void ThrowBadCell(const CsvCell& cell, std::string_view source,
                               TranslatableText problem, std::vector<MessagePart> more = {}) {
    std::vector<MessagePart> parts{QuotedPart(cell.text)};
    parts.insert(parts.end(), more.begin(), more.end());
    const MessagePattern message = InCell(MessagePattern(problem, std::move(parts)), cell, source);
    throw EPlanCellError(message.English(), message, {cell.line, cell.column});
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
                // The list from the table of formats, as English and as a plain list.
                ThrowBadCell(cell, source, Translatable("StimulusPlan", "'%1' is not a format: %2"),
                             {FormatChoice(), FormatWords(", ")});
            }
            row.format = cell.text;
            break;
        case Extra::Panel:
            if (cell.text != "test" && cell.text != "comparison") {
                ThrowBadCell(
                    cell, source,
                    Translatable("StimulusPlan", "'%1' is not a panel: test or comparison"));
            }
            row.comparison = cell.text == "comparison";
            break;
        case Extra::Ppd:
            row.pixelsPerDegree = ParsePixelsPerDegreeText(cell.text);
            if (!row.pixelsPerDegree) {
                ThrowBadCell(cell, source,
                             Translatable("StimulusPlan",
                                          "'%1' is not a number of pixels per degree above 0"));
            }
            break;
        case Extra::None:
        case Extra::Ignored:
            break;
    }
}

void CheckCellCount(const CsvRecord& record, const std::vector<Column>& columns,
                    std::string_view source) {
    if (record.size() != columns.size()) {
        throw PlanErrorAt(Translatable("StimulusPlan",
                                       "%1: line %2, column %3: %4 cells where the header has %5"),
                          source, record.front().line, record.size(),
                          {std::to_string(record.size()), std::to_string(columns.size())});
    }
}

// A record of as many cells as the header has.
PlanRow ReadRow(const CsvRecord& record, const std::vector<Column>& columns,
                std::string_view source, const FieldTexts& base) {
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
            } catch (const ETranslatableError& error) {
                throw PlanCellError(error, cell, source);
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

EPlanCellError PlanCellError(const ETranslatableError& error, const CsvCell& cell,
                             std::string_view source) {
    return EPlanCellError(InCell(std::string(error.what()), cell, source).English(),
                          InCell(error.Message(), cell, source), {cell.line, cell.column});
}

StimulusPlan ForEachPlanRow(std::string_view csvText, std::string_view source,
                            const FieldTexts& base, const std::function<void(PlanRow&&)>& visit) {
    return ForEachExpandedPlanRow(
        csvText, source, base,
        [](const CsvRecord& record, std::span<const std::optional<Field>>,
           const std::function<void(const CsvRecord&)>& row) { row(record); },
        visit);
}

StimulusPlan ForEachExpandedPlanRow(std::string_view csvText, std::string_view source,
                                    const FieldTexts& base, const PlanRecordExpansion& expand,
                                    const std::function<void(PlanRow&&)>& visit) {
    StimulusPlan plan;
    std::vector<Column> columns;
    std::vector<std::optional<Field>> fields;
    bool haveHeader = false;
    const std::function<void(const CsvRecord&)> readRow = [&](const CsvRecord& record) {
        visit(ReadRow(record, columns, source, base));
    };
    try {
        ForEachCsvRecord(csvText, [&](CsvRecord&& record) {
            if (!haveHeader) {
                columns = ReadHeader(record, source, plan);
                for (const Column& column : columns) {
                    fields.push_back(column.field);
                }
                haveHeader = true;
            } else {
                CheckCellCount(record, columns, source);
                expand(record, fields, readRow);
            }
        });
    } catch (const ECsvSyntaxError& error) {
        throw EPlanError(MessagePattern(Translatable("StimulusPlan", "%1: %2"),
                                        {std::string(source), error.Message()}),
                         {error.Line(), error.Column()});
    }
    if (!haveHeader) {
        throw EPlanError(
            MessagePattern(Translatable("StimulusPlan", "%1: no header row naming the fields"),
                           {std::string(source)}));
    }
    return plan;
}

// The text is read one record at a time, so that only the rows, never all the cells, are held.
StimulusPlan ReadStimulusPlan(std::string_view csvText, std::string_view source,
                              const FieldTexts& base) {
    std::vector<PlanRow> rows;
    // Room for a row a line, so the rows are never moved as they come in; empty lines and
    // quoted line breaks make it a little more than needed. Without that much memory the rows
    // still come in, so only the rows themselves can be too many.
    try {
        rows.reserve(static_cast<std::size_t>(std::count(csvText.begin(), csvText.end(), '\n')));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    StimulusPlan plan = ForEachPlanRow(csvText, source, base,
                                       [&](PlanRow&& row) { rows.push_back(std::move(row)); });
    plan.rows = std::move(rows);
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
        throw EPlanError(MessagePattern(Translatable("StimulusPlan", "%1: cannot be read: %2"),
                                        {path, std::string(std::strerror(reason))}));
    }
    return text;
}

StimulusPlan ReadStimulusPlanFile(const std::string& path, const FieldTexts& base) {
    return ReadStimulusPlan(ReadPlanText(path), path, base);
}

}  // namespace kestrin
