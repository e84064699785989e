#include "render_arguments.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "text_to_int.h"

namespace kestrin {
namespace {

constexpr std::array<std::pair<std::string_view, TextField>, kTextFieldCount> kTextFieldNames{{
    {"ShaftLength", TextField::ShaftLength},
    {"ShaftWidth", TextField::ShaftWidth},
    {"FrameGrey", TextField::FrameGrey},
    {"InnerGrey", TextField::InnerGrey},
    {"FinGrey", TextField::FinGrey},
    {"FrameThickness", TextField::FrameThickness},
    {"FinThickness", TextField::FinThickness},
    {"FinLength", TextField::FinLength},
    {"FinAngle", TextField::FinAngle},
    {"PairGap", TextField::PairGap},
}};

std::int32_t SpinBoxValue(std::string_view text) {
    std::int32_t value = 0;
    return TryTextToInt(text, value) ? value : 0;
}

bool ApplyAssignment(std::string_view name, std::string_view text, FieldTexts& fields) {
    for (const auto& [fieldName, field] : kTextFieldNames) {
        if (name == fieldName) {
            fields.SetText(field, std::string(text));
            return true;
        }
    }
    if (name == "FigureKind") {
        std::int32_t kind = 0;
        if (!TryTextToInt(text, kind) || kind < fkInward || kind > fkBrentano) {
            return false;
        }
        fields.SetFigureKind(static_cast<TFigureKind>(kind));
        return true;
    }
    if (name == "ComparisonLength") {
        fields.SetComparisonLength(SpinBoxValue(text));
        return true;
    }
    if (name == "ComparisonHeight") {
        fields.SetComparisonHeight(SpinBoxValue(text));
        return true;
    }
    return false;
}

}  // namespace

std::optional<RenderRequest> ParseRenderArguments(const std::vector<std::string>& args) {
    RenderRequest request;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--comparison") {
            request.comparisonPanel = true;
        } else if (arg == "-o") {
            if (i + 1 == args.size()) {
                return std::nullopt;
            }
            request.outputPath = args[++i];
            haveOutput = true;
        } else {
            const std::size_t equals = arg.find('=');
            if (equals == std::string::npos ||
                !ApplyAssignment(std::string_view(arg).substr(0, equals),
                                 std::string_view(arg).substr(equals + 1), request.fields)) {
                return std::nullopt;
            }
        }
    }
    if (!haveOutput) {
        return std::nullopt;
    }
    return request;
}

}  // namespace kestrin
