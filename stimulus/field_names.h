#pragma once

// The fields under the names that scripts, plans, manifests and results files use, all
// taken from the field table (field_table.h), and the rules for giving a field its value from a
// text. The window's controls have their own names; everything outside the window names a field
// by these.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "stimulus/field_table.h"
#include "stimulus/field_texts.h"
#include "stimulus/message_pattern.h"
#include "stimulus/stimulus_params.h"

namespace kestrin {

inline constexpr std::size_t kFieldCount = kFieldSpecs.size();

// The field's row in the table: its index into kFieldNames and into every list of values.
constexpr std::size_t FieldIndex(Field field) {
    return static_cast<std::size_t>(field);
}

constexpr const FieldSpec& SpecOf(Field field) {
    return kFieldSpecs[FieldIndex(field)];
}

inline constexpr auto kFieldNames = [] {
    std::array<std::string_view, kFieldCount> names{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        names[i] = kFieldSpecs[i].name;
    }
    return names;
}();

std::string_view FieldName(Field field);
std::optional<Field> FieldByName(std::string_view name);

// A figure kind given as a number that is no kind of the table (figure_kinds.h).
class EFigureKindError : public ETranslatableError {
  public:
    explicit EFigureKindError(std::string_view text);
};

// Sets a field from a text as a command line takes it, by the kind of control its row names: an
// edit box's text is kept unconverted (the drawing converts it, as the window does); a spin box
// reads the text as the window's spin boxes do, 0 for a text that does not convert; the radio
// group takes a number that is a figure kind and throws EFigureKindError for any other text.
void SetFieldFromText(FieldTexts& fields, Field field, std::string_view text);

// Sets a field from a text that must convert, as plans and set values are read: any field whose
// text is no integer throws EConvertError with the window's message, a number that is no figure
// kind throws EFigureKindError. Returns the value the drawing will use.
std::int32_t AssignCheckedFieldText(FieldTexts& fields, Field field, std::string_view text);

// Every field's value as the two drawings use it. A text field that does not convert throws
// EConvertError, the first in the test drawing's order.
TStimulusParams DrawnParams(const StimulusFieldSource& source);

std::int32_t FieldValue(const TStimulusParams& params, Field field);

// Every field's value, in the order of the fields: a row of a manifest or a results file.
std::array<std::int32_t, kFieldCount> AllFieldValues(const TStimulusParams& params);

}  // namespace kestrin
