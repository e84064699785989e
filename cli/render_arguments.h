#pragma once

#include <optional>
#include <string>
#include <vector>

#include "field_texts.h"

namespace kestrin {

struct RenderRequest {
    bool comparisonPanel = false;
    std::string outputPath;  // "-" for standard output
    FieldTexts fields;
};

inline constexpr const char* kRenderUsage =
    "usage: kestrin-render [--comparison] -o FILE [Name=Text ...]";

// The request the arguments describe, or nothing when they do not form one: an unknown name, a
// FigureKind outside 0..3, a missing -o. Field texts are kept unconverted; the comparison sizes
// read as the spin boxes do, 0 for a text that does not convert.
std::optional<RenderRequest> ParseRenderArguments(const std::vector<std::string>& args);

}  // namespace kestrin
