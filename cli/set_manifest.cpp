#include "cli/set_manifest.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "export/csv_table.h"
#include "stimulus/field_names.h"

namespace kestrin {
namespace {

constexpr std::array<Field, 3> kDegreeFields{Field::ShaftLength, Field::FinLength,
                                             Field::ComparisonLength};

std::string Degrees(std::int32_t pixels, double pixelsPerDegree) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(pixels) / pixelsPerDegree);
    return text;
}

std::string ShortestText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string ManifestHeader(bool withDegrees) {
    std::vector<std::string> cells{"file"};
    for (const std::string_view name : kFieldNames) {
        cells.emplace_back(name);
    }
    cells.insert(cells.end(), {"sha256", "format", "panel"});
    if (withDegrees) {
        cells.emplace_back("ppd");
        for (const Field field : kDegreeFields) {
            cells.push_back(std::string(FieldName(field)) + "_deg");
        }
    }
    return CsvLine(cells);
}

std::string ManifestRow(const ManifestEntry& entry) {
    std::vector<std::string> cells{entry.file};
    for (const std::int32_t value : AllFieldValues(entry.drawn)) {
        cells.push_back(std::to_string(value));
    }
    cells.push_back(entry.sha256);
    cells.emplace_back(FormatWord(entry.format));
    cells.emplace_back(entry.comparison ? "comparison" : "test");
    if (entry.pixelsPerDegree) {
        cells.push_back(ShortestText(*entry.pixelsPerDegree));
        for (const Field field : kDegreeFields) {
            cells.push_back(Degrees(FieldValue(entry.drawn, field), *entry.pixelsPerDegree));
        }
    }
    return CsvLine(cells);
}

}  // namespace kestrin
