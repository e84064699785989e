#include "set_manifest.h"

#include <array>
#include <cstdio>
#include <vector>

#include "csv_table.h"
#include "field_names.h"

namespace kestrin {
namespace {

constexpr std::array<Field, 3> kDegreeFields{Field::ShaftLength, Field::FinLength,
                                             Field::ComparisonLength};

std::string Degrees(std::int32_t pixels, double pixelsPerDegree) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(pixels) / pixelsPerDegree);
    return text;
}

}  // namespace

std::string ManifestHeader(bool withDegrees) {
    std::vector<std::string> cells{"file"};
    for (const std::string_view name : kFieldNames) {
        cells.emplace_back(name);
    }
    cells.emplace_back("sha256");
    if (withDegrees) {
        for (const Field field : kDegreeFields) {
            cells.push_back(std::string(FieldName(field)) + "_deg");
        }
    }
    return CsvLine(cells);
}

std::string ManifestRow(const std::string& file, const TStimulusParams& drawn,
                        const std::string& sha256, std::optional<double> pixelsPerDegree) {
    std::vector<std::string> cells{file};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        cells.push_back(std::to_string(FieldValue(drawn, static_cast<Field>(i))));
    }
    cells.push_back(sha256);
    if (pixelsPerDegree) {
        for (const Field field : kDegreeFields) {
            cells.push_back(Degrees(FieldValue(drawn, field), *pixelsPerDegree));
        }
    }
    return CsvLine(cells);
}

}  // namespace kestrin
