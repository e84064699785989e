// The fields of the engine's next drawing, as JavaScript sets them (by number or by the window's
// text), the field objects it hands back, and one drawing of a panel that names the field a text
// failed at.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>

#include "raster/stimulus_panel.h"
#include "stimulus/field_texts.h"
#include "stimulus/stimulus_params.h"
#include "stimulus/text_to_int.h"

namespace kestrin::web {

// The fields of the next drawing, and the field a drawing read last: when a text does not
// convert, the drawing stops at it, so that field is the one to name.
class RecordingFieldSource : public StimulusFieldSource {
  public:
    FieldTexts fields;
    mutable std::optional<TextField> lastRead;

    std::string FieldText(TextField field) const override {
        lastRead = field;
        return fields.FieldText(field);
    }
    std::int32_t ComparisonLength() const override { return fields.ComparisonLength(); }
    std::int32_t ComparisonHeight() const override { return fields.ComparisonHeight(); }
    TFigureKind FigureKind() const override { return fields.FigureKind(); }
};

extern RecordingFieldSource input;

// Every field of the drawn values, by name.
emscripten::val FieldObject(const TStimulusParams& params);
emscripten::val FieldNames();
emscripten::val Defaults();
void ResetFields();
int SetFieldNumber(std::uint32_t index, std::int32_t value);
int SetFieldText(const std::string& name, const std::string& text);
// The drawing's error, naming the field it stopped at.
int ConvertFailure(const EConvertError& error);
int Draw(StimulusPanel& panel, bool comparison);
emscripten::val ParseInteger(const std::string& text);

}  // namespace kestrin::web
