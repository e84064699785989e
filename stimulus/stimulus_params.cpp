#include "stimulus_params.h"

#include <array>

#include "text_to_int.h"

namespace kestrin {
namespace {

// The value each text field feeds. The enumeration lists the fields in the test drawing's
// reading order, and the comparison drawing reads a run of them in the same order.
constexpr auto kFieldValues = std::to_array<std::int32_t TStimulusParams::*>(
    {&TStimulusParams::ShaftLength, &TStimulusParams::ShaftWidth, &TStimulusParams::FrameGrey,
     &TStimulusParams::InnerGrey, &TStimulusParams::FinGrey, &TStimulusParams::FrameThickness,
     &TStimulusParams::FinThickness, &TStimulusParams::FinLength, &TStimulusParams::FinAngle,
     &TStimulusParams::PairGap});
static_assert(kFieldValues.size() == kTextFieldCount, "one value for each text field");

void ConvertFields(const StimulusFieldSource& source, TextField first, TextField last,
                   TStimulusParams& params) {
    for (auto f = static_cast<std::size_t>(first); f <= static_cast<std::size_t>(last); ++f) {
        params.*kFieldValues[f] = TextToInt(source.FieldText(static_cast<TextField>(f)));
    }
}

}  // namespace

std::string DefaultFieldText(TextField field) {
    return std::to_string(TStimulusParams{}.*kFieldValues[static_cast<std::size_t>(field)]);
}

TStimulusParams ReadTestParams(const StimulusFieldSource& source) {
    TStimulusParams params;
    ConvertFields(source, TextField::ShaftLength, TextField::PairGap, params);
    params.FigureKind = source.FigureKind();
    return params;
}

TStimulusParams ReadComparisonParams(const StimulusFieldSource& source) {
    TStimulusParams params;
    params.ComparisonLength = source.ComparisonLength();
    params.ComparisonHeight = source.ComparisonHeight();
    // FinGrey, FinThickness, FinLength and FinAngle are converted only to be checked.
    ConvertFields(source, TextField::FrameGrey, TextField::FinAngle, params);
    return params;
}

}  // namespace kestrin
