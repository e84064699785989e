#include "field_names.h"

#include <algorithm>

#include "text_to_int.h"

namespace kestrin {
namespace {

static_assert(static_cast<std::size_t>(Field::PairGap) + 1 == kTextFieldCount &&
                  static_cast<std::size_t>(TextField::PairGap) + 1 == kTextFieldCount,
              "the text fields lead the list of fields, in the same order");

std::optional<TextField> AsTextField(Field field) {
    const auto index = static_cast<std::size_t>(field);
    if (index < kTextFieldCount) {
        return static_cast<TextField>(index);
    }
    return std::nullopt;
}

bool IsFigureKind(std::int32_t value) {
    return std::find(kFigureKinds.begin(), kFigureKinds.end(), value) != kFigureKinds.end();
}

}  // namespace

EFigureKindError::EFigureKindError(std::string_view text)
    : std::runtime_error("FigureKind must be 0, 1, 2 or 3, not '" + std::string(text) + "'") {}

std::string_view FieldName(Field field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

std::optional<Field> FieldByName(std::string_view name) {
    const auto found = std::find(kFieldNames.begin(), kFieldNames.end(), name);
    if (found == kFieldNames.end()) {
        return std::nullopt;
    }
    return static_cast<Field>(found - kFieldNames.begin());
}

bool AssignFieldText(FieldTexts& fields, Field field, std::string_view text) {
    if (const std::optional<TextField> textField = AsTextField(field)) {
        fields.SetText(*textField, std::string(text));
        return true;
    }
    std::int32_t value = 0;
    const bool converts = TryTextToInt(text, value);
    switch (field) {
        case Field::FigureKind:
            if (!converts || !IsFigureKind(value)) {
                return false;
            }
            fields.SetFigureKind(static_cast<TFigureKind>(value));
            return true;
        case Field::ComparisonLength:
            fields.SetComparisonLength(converts ? value : 0);
            return true;
        default:
            fields.SetComparisonHeight(converts ? value : 0);
            return true;
    }
}

std::int32_t AssignCheckedFieldText(FieldTexts& fields, Field field, std::string_view text) {
    const std::int32_t value = TextToInt(text);
    if (field == Field::FigureKind && !IsFigureKind(value)) {
        throw EFigureKindError(text);
    }
    AssignFieldText(fields, field, text);
    return value;
}

TStimulusParams DrawnParams(const StimulusFieldSource& source) {
    TStimulusParams params = ReadTestParams(source);
    params.ComparisonLength = source.ComparisonLength();
    params.ComparisonHeight = source.ComparisonHeight();
    return params;
}

std::int32_t FieldValue(const TStimulusParams& params, Field field) {
    switch (field) {
        case Field::ShaftLength:
            return params.ShaftLength;
        case Field::ShaftWidth:
            return params.ShaftWidth;
        case Field::FrameGrey:
            return params.FrameGrey;
        case Field::InnerGrey:
            return params.InnerGrey;
        case Field::FinGrey:
            return params.FinGrey;
        case Field::FrameThickness:
            return params.FrameThickness;
        case Field::FinThickness:
            return params.FinThickness;
        case Field::FinLength:
            return params.FinLength;
        case Field::FinAngle:
            return params.FinAngle;
        case Field::PairGap:
            return params.PairGap;
        case Field::FigureKind:
            return params.FigureKind;
        case Field::ComparisonLength:
            return params.ComparisonLength;
        case Field::ComparisonHeight:
            return params.ComparisonHeight;
    }
    return 0;
}

}  // namespace kestrin
