#include "stimulus_plan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "csv_table.h"

namespace kestrin {
namespace {

constexpr std::string_view kFileColumn = "file";

// The columns a manifest adds beside the fields; a plan may carry them and they are not read.
bool IsManifestColumn(std::string_view name) {
    return name == "sha256" || name.ends_with("_deg");
}

std::string Where(std::string_view source, std::size_t line, std::size_t column) {
    return std::string(source) + ": line " + std::to_string(line) + ", column " +
           std::to_string(column);
}

// What each header cell stands for: a field, the file column, or nothing to read.
struct Column {
    std::optional<Field> field;
    bool isFile = false;
};

std::vector<Column> ReadHeader(const CsvRecord& header, std::string_view source,
                               StimulusPlan& plan) {
    std::vector<Column> columns;
    std::vector<std::string_view> seen;
    for (const CsvCell& cell : header) {
        if (std::find(seen.begin(), seen.end(), cell.text) != seen.end()) {
            throw EPlanError(Where(source, cell.line, cell.column) + ": the column '" + cell.text +
                                 "' appears twice",
                             {cell.line, cell.column});
        }
        seen.push_back(cell.text);
        Column column;
        if (cell.text == kFileColumn) {
            column.isFile = true;
            plan.hasFileColumn = true;
        } else if ((column.field = FieldByName(cell.text))) {
            plan.namedFields.push_back(*column.field);
        } else if (!IsManifestColumn(cell.text)) {
            throw EPlanError(
                Where(source, cell.line, cell.column) + ": unknown field '" + cell.text + "'",
                {cell.line, cell.column});
        }
        columns.push_back(column);
    }
    return columns;
}

PlanRow ReadRow(const CsvRecord& record, const std::vector<Column>& columns,
                std::string_view source, const FieldTexts& base) {
    if (record.size() != columns.size()) {
        throw EPlanError(Where(source, record.front().line, record.size()) + ": " +
                             std::to_string(record.size()) + " cells where the header has " +
                             std::to_string(columns.size()),
                         {record.front().line, record.size()});
    }
    PlanRow row{base, {}, record.front().line};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CsvCell& cell = record[i];
        if (columns[i].isFile) {
            row.file = cell.text;
        } else if (columns[i].field) {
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

StimulusPlan ReadStimulusPlan(std::string_view csvText, std::string_view source,
                              const FieldTexts& base) {
    std::vector<CsvRecord> records;
    try {
        records = ParseCsv(csvText);
    } catch (const ECsvSyntaxError& error) {
        throw EPlanError(std::string(source) + ": " + error.what(), {error.Line(), error.Column()});
    }
    if (records.empty()) {
        throw EPlanError(std::string(source) + ": no header row naming the fields");
    }
    StimulusPlan plan;
    const std::vector<Column> columns = ReadHeader(records.front(), source, plan);
    plan.rows.reserve(records.size() - 1);
    for (std::size_t r = 1; r < records.size(); ++r) {
        plan.rows.push_back(ReadRow(records[r], columns, source, base));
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
