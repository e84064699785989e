#pragma once

// The thirteen fields under the names that scripts, plans, manifests and results files use, in
// one list, and the rules for giving a field its value from a text. The window's controls have
// their own names; everything outside the window names a field by these.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "field_texts.h"
#include "stimulus_params.h"

namespace kestrin {

// In the order of the parameters: the ten text fields in the test drawing's reading order, then
// the figure kind and the two comparison sizes.
enum class Field {
    ShaftLength,
    ShaftWidth,
    FrameGrey,
    InnerGrey,
    FinGrey,
    FrameThickness,
    FinThickness,
    FinLength,
    FinAngle,
    PairGap,
    FigureKind,
    ComparisonLength,
    ComparisonHeight,
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::ComparisonHeight) + 1;

inline constexpr auto kFieldNames = std::to_array<std::string_view>(
    {"ShaftLength", "ShaftWidth", "FrameGrey", "InnerGrey", "FinGrey", "FrameThickness",
     "FinThickness", "FinLength", "FinAngle", "PairGap", "FigureKind", "ComparisonLength",
     "ComparisonHeight"});
static_assert(kFieldNames.size() == kFieldCount, "one name for each field");

std::string_view FieldName(Field field);
std::optional<Field> FieldByName(std::string_view name);

// A figure kind given as a number outside 0..3.
class EFigureKindError : public std::runtime_error {
  public:
    explicit EFigureKindError(std::string_view text);
};

// Sets a field from a text as a command line takes it: a text field keeps the text unconverted
// (the drawing converts it, as the window does); the comparison sizes read as the window's spin
// boxes do, 0 for a text that does not convert. False for a figure kind that is not 0..3.
bool AssignFieldText(FieldTexts& fields, Field field, std::string_view text);

// Sets a field from a text that must convert, as plans and set values are read: any field whose
// text is no integer throws EConvertError with the window's message, a figure kind outside 0..3
// throws EFigureKindError. Returns the value the drawing will use.
std::int32_t AssignCheckedFieldText(FieldTexts& fields, Field field, std::string_view text);

// Every field's value as the two drawings use it. A text field that does not convert throws
// EConvertError, the first in the test drawing's order.
TStimulusParams DrawnParams(const StimulusFieldSource& source);

std::int32_t FieldValue(const TStimulusParams& params, Field field);

}  // namespace kestrin
