#pragma once

// Where a drawing reads its inputs (the window's controls, or texts from a script or a test) and
// the two reading orders: the test drawing's and the comparison drawing's. The text fields and
// their order are the leading rows of the field table (field_table.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "stimulus/field_table.h"
#include "stimulus/figure_kinds.h"
#include "stimulus/stimulus_values.h"

namespace kestrin {

// The text fields a drawing converts, named after the parameter each one feeds, numbered by
// their rows in the field table, which is the order the test drawing reads them in.
enum class TextField : std::size_t {
    ShaftLength = FieldRow("ShaftLength"),
    ShaftWidth = FieldRow("ShaftWidth"),
    FrameGrey = FieldRow("FrameGrey"),
    InnerGrey = FieldRow("InnerGrey"),
    FinGrey = FieldRow("FinGrey"),
    FrameThickness = FieldRow("FrameThickness"),
    FinThickness = FieldRow("FinThickness"),
    FinLength = FieldRow("FinLength"),
    FinAngle = FieldRow("FinAngle"),
    PairGap = FieldRow("PairGap"),
};

static_assert(
    [] {
        for (const TextField field :
             {TextField::ShaftLength, TextField::ShaftWidth, TextField::FrameGrey,
              TextField::InnerGrey, TextField::FinGrey, TextField::FrameThickness,
              TextField::FinThickness, TextField::FinLength, TextField::FinAngle,
              TextField::PairGap}) {
            if (static_cast<std::size_t>(field) >= kTextFieldCount) {
                return false;
            }
        }
        return true;
    }(),
    "every TextField is an edit-box row of kFieldSpecs");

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
