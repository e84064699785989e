#include "stimulus/field_names.h"

#include <algorithm>

#include "stimulus/quoted_text.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

TextField AsTextField(Field field) {
    return static_cast<TextField>(FieldIndex(field));
}

bool IsFigureKind(std::int32_t value) {
    return FindFigureKind(value) != nullptr;
}

// "0, 1, 2" and "3": the kinds as "%1 or %2" lists them.
MessagePattern FigureKindMessage(std::string_view text) {
    std::string before;
    for (std::size_t i = 0; i + 1 < kFigureKindSpecs.size(); ++i) {
        before += (i > 0 ? ", " : "") + std::to_string(kFigureKindSpecs[i].kind);
    }
    return MessagePattern(Translatable("FieldText", "FigureKind must be %1 or %2, not '%3'"),
                          {before, std::to_string(kFigureKindSpecs.back().kind), QuotedPart(text)});
}

}  // namespace

EFigureKindError::EFigureKindError(std::string_view text)
    : ETranslatableError(FigureKindMessage(text)) {}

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

void SetFieldFromText(FieldTexts& fields, Field field, std::string_view text) {
    std::int32_t value = 0;
    const bool converts = TryTextToInt(text, value);
    switch (SpecOf(field).reading) {
        case FieldControl::EditBox:
            fields.SetText(AsTextField(field), std::string(text));
            return;
        case FieldControl::SpinBox:
            fields.SetSpinValue(field, converts ? value : 0);
            return;
        case FieldControl::RadioGroup:
            if (!converts || !IsFigureKind(value)) {
                throw EFigureKindError(text);
            }
            fields.SetFigureKind(static_cast<TFigureKind>(value));
            return;
    }
}

std::int32_t AssignCheckedFieldText(FieldTexts& fields, Field field, std::string_view text) {
    const std::int32_t value = TextToInt(text);
    SetFieldFromText(fields, field, text);
    return value;
}

TStimulusParams DrawnParams(const StimulusFieldSource& source) {
    TStimulusParams params = ReadTestParams(source);
    params.ComparisonLength = source.ComparisonLength();
    params.ComparisonHeight = source.ComparisonHeight();
    return params;
}

std::int32_t FieldValue(const TStimulusParams& params, Field field) {
    return SpecOf(field).member.read(params);
}

std::array<std::int32_t, kFieldCount> AllFieldValues(const TStimulusParams& params) {
    std::array<std::int32_t, kFieldCount> values{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        values[i] = kFieldSpecs[i].member.read(params);
    }
    return values;
}

}  // namespace kestrin
