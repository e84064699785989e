#include "cli/set_manifest.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "export/csv_table.h"
#include "stimulus/field_names.h"

namespace kestrin {
namespace {

constexpr std::array<Field, 3> kDegreeFields{Field::ShaftLength, Field::FinLength,
                                             Field::ComparisonLength};

// The largest size a field can give, in pixels: the ppd below which a size may not fit a double.
constexpr double kLargestPixels = 2147483648.0;

std::string ShortestText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Four decimals for every size an ordinary ppd gives. A size that four decimals would write as
// 0.0000, or with digits below a double's precision (10^15 degrees and more), comes only from an
// extreme ppd: it is written in the shortest form that reads back as the same double, 1.5e+302.
std::string Degrees(double degrees) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", degrees);
    const std::string_view fixed(text);
    const bool roundedToZero = degrees != 0 && (fixed == "0.0000" || fixed == "-0.0000");
    return std::abs(degrees) < 1e15 && !roundedToZero ? std::string(fixed) : ShortestText(degrees);
}

double DegreesOf(std::int32_t pixels, double pixelsPerDegree) {
    return static_cast<double>(pixels) / pixelsPerDegree;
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
            cells.push_back(
                Degrees(DegreesOf(FieldValue(entry.drawn, field), *entry.pixelsPerDegree)));
        }
    }
    return CsvLine(cells);
}

bool DegreesMayOverflow(double pixelsPerDegree) {
    return pixelsPerDegree < kLargestPixels / std::numeric_limits<double>::max() * 2;
}

std::optional<std::string> DegreesProblem(const TStimulusParams& drawn, double pixelsPerDegree) {
    if (!DegreesMayOverflow(pixelsPerDegree)) {
        return std::nullopt;
    }
    for (const Field field : kDegreeFields) {
        const std::int32_t pixels = FieldValue(drawn, field);
        if (!std::isfinite(DegreesOf(pixels, pixelsPerDegree))) {
            return std::string(FieldName(field)) + "_deg: " + std::to_string(pixels) +
                   " pixels at a ppd of " + ShortestText(pixelsPerDegree) +
                   " is beyond 1.8e+308 degrees, the largest number there is";
        }
    }
    return std::nullopt;
}

}  // namespace kestrin
