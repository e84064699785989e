#pragma once

// The fields' numbers, where a drawing reads its inputs (the window's controls, or texts from a
// script or a test) and the two reading orders: the test drawing's and the comparison drawing's.
// The text fields and their order are the leading rows of the field table (fields.def).

#include <cstddef>
#include <cstdint>
#include <string>

#include "stimulus/field_table.h"
#include "stimulus/figure_kinds.h"
#include "stimulus/stimulus_values.h"

namespace kestrin {

// Every field, numbered by its row in the field table (fields.def): the order of the parameters,
// the text fields in the test drawing's reading order, then the figure kind and the comparison
// sizes.
enum class Field : std::size_t {
#define KESTRIN_FIELD(name, ...) name,
#include "stimulus/fields.def"
#undef KESTRIN_FIELD
};

// The text fields a drawing converts, named after the parameter each one feeds: the edit-box
// rows of the field table (fields.def). They lead the table (field_table.h checks it), so each
// one's number is its row, which is the order the test drawing reads them in.
#define KESTRIN_TEXT_FIELD_EditBox(name) name,
#define KESTRIN_TEXT_FIELD_SpinBox(name)
#define KESTRIN_TEXT_FIELD_RadioGroup(name)
enum class TextField : std::size_t {
#define KESTRIN_FIELD(name, type, defaultValue, control, label, unit, meaning, panels, reading) \
    KESTRIN_TEXT_FIELD_##reading(name)
#include "stimulus/fields.def"
#undef KESTRIN_FIELD
};
#undef KESTRIN_TEXT_FIELD_EditBox
#undef KESTRIN_TEXT_FIELD_SpinBox
#undef KESTRIN_TEXT_FIELD_RadioGroup

// A source reads the spin boxes and the radio group by name, below: a new row of either kind
// needs its reading there and in DrawnParams, or its value would never reach a drawing.
static_assert(
    [] {
        for (const FieldSpec& spec : kFieldSpecs) {
            if ((spec.reading == FieldControl::SpinBox && spec.name != "ComparisonLength" &&
                 spec.name != "ComparisonHeight") ||
                (spec.reading == FieldControl::RadioGroup && spec.name != "FigureKind")) {
                return false;
            }
        }
        return true;
    }(),
    "every spin-box and radio-group row of fields.def has its reading in StimulusFieldSource");

// Where a drawing reads its inputs at the moment it starts: the window's controls, or texts given
// by a test or a script. Reading has no side effects.
class StimulusFieldSource {
  public:
    virtual ~StimulusFieldSource() = default;
    virtual std::string FieldText(TextField field) const = 0;
    // The spin boxes' values, which never fail to read.
    virtual std::int32_t ComparisonLength() const = 0;
    virtual std::int32_t ComparisonHeight() const = 0;
    virtual TFigureKind FigureKind() const = 0;
};

// The text each field holds when the window opens.
std::string DefaultFieldText(TextField field);

// The test drawing's reading order; the first text that does not convert throws EConvertError
// and nothing after it is read. The comparison sizes keep their defaults.
TStimulusParams ReadTestParams(const StimulusFieldSource& source);

// The comparison drawing's reading order: both spin boxes, then the seven text fields from
// FrameGrey to FinAngle; it draws with five values. The shaft's sizes and the gap keep their
// defaults.
TStimulusParams ReadComparisonParams(const StimulusFieldSource& source);

}  // namespace kestrin
