#include "field_bindings.h"

#include <cstddef>
#include <new>

#include "engine_errors.h"
#include "stimulus/error_text.h"
#include "stimulus/field_names.h"
#include "stimulus/quoted_text.h"
#include "stimulus/stimulus_drawings.h"
#include "stimulus/text_to_int.h"

namespace kestrin::web {

using emscripten::val;

RecordingFieldSource input;

val FieldObject(const TStimulusParams& params) {
    val object = val::object();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        object.set(std::string(kFieldNames[i]), FieldValue(params, static_cast<Field>(i)));
    }
    return object;
}

val FieldNames() {
    val names = val::array();
    for (const std::string_view name : kFieldNames) {
        names.call<void>("push", std::string(name));
    }
    return names;
}

val Defaults() {
    return FieldObject(DrawnParams(FieldTexts()));
}

void ResetFields() {
    input.fields = FieldTexts();
}

// A number goes in as its decimal text, under the rules a plan's cell has; it always converts.
// The field is its place in fieldNames, which spares a redraw the passing of each name.
int SetFieldNumber(std::uint32_t index, std::int32_t value) {
    if (index >= kFieldCount) {
        return Fail(kUnknownField, "no field number " + std::to_string(index));
    }
    const auto field = static_cast<Field>(index);
    try {
        AssignCheckedFieldText(input.fields, field, std::to_string(value));
    } catch (const EFigureKindError& error) {
        return Fail(kOutOfRange, error.what(), std::string(FieldName(field)));
    } catch (const std::bad_alloc&) {
        return OutOfMemory(std::string(FieldName(field)), std::string(FieldName(field)));
    }
    return kOk;
}

// A text goes in as the window's control holds it: a text field is converted when drawn, a spin
// box reads a bad text as 0, and the figure kind must be the text of a kind of the table.
int SetFieldText(const std::string& name, const std::string& text) {
    const std::optional<Field> field = FieldByName(name);
    if (!field) {
        return Fail(kUnknownField, "unknown field '" + QuotedText(name) + "'", name);
    }
    try {
        if (*field != Field::FigureKind) {
            SetFieldFromText(input.fields, *field, text);
            return kOk;
        }
        AssignCheckedFieldText(input.fields, *field, text);
    } catch (const EFigureKindError& error) {
        return Fail(kOutOfRange, error.what(), name);
    } catch (const EConvertError& error) {
        return Fail(kNotAnInteger, ErrorReportText(error.what()), name);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(name, name);
    }
    return kOk;
}

int ConvertFailure(const EConvertError& error) {
    const std::string field =
        input.lastRead
            ? std::string(FieldName(static_cast<Field>(static_cast<std::size_t>(*input.lastRead))))
            : "";
    return Fail(kNotAnInteger, ErrorReportText(error.what()), field);
}

// One drawing, as the window's draw button or a spin box starts it. A drawing sets its pen before
// each part it draws, so what the last one left behind never shows: equal fields, equal pixels.
int Draw(StimulusPanel& panel, bool comparison) {
    input.lastRead.reset();
    try {
        if (comparison) {
            DrawComparisonStimulus(panel, input);
        } else {
            DrawTestStimulus(panel, input);
        }
    } catch (const EConvertError& error) {
        return ConvertFailure(error);
    } catch (const std::bad_alloc&) {
        return OutOfMemory("the drawing");
    }
    return kOk;
}

// The window's integer rule; null for a text that does not convert, with the message kept.
val ParseInteger(const std::string& text) {
    try {
        return val(TextToInt(text));
    } catch (const EConvertError& error) {
        Fail(kNotAnInteger, ErrorReportText(error.what()));
    } catch (const std::bad_alloc&) {
        OutOfMemory("the text");
    }
    return val::null();
}

}  // namespace kestrin::web
