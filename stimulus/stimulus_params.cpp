#include "stimulus/stimulus_params.h"

#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

// Converts the text fields of the table's rows first to last, in that order, into their values.
void ConvertRows(const StimulusFieldSource& source, std::size_t first, std::size_t last,
                 TStimulusParams& params) {
    for (std::size_t f = first; f <= last; ++f) {
        kFieldSpecs[f].member.write(params, TextToInt(source.FieldText(static_cast<TextField>(f))));
    }
}

}  // namespace

std::string DefaultFieldText(TextField field) {
    return std::to_string(kFieldSpecs[static_cast<std::size_t>(field)].defaultValue);
}

TStimulusParams ReadTestParams(const StimulusFieldSource& source) {
    TStimulusParams params;
    ConvertRows(source, 0, kTextFieldCount - 1, params);
    params.FigureKind = source.FigureKind();
    return params;
}

TStimulusParams ReadComparisonParams(const StimulusFieldSource& source) {
    TStimulusParams params;
    params.ComparisonLength = source.ComparisonLength();
    params.ComparisonHeight = source.ComparisonHeight();
    // FinGrey, FinThickness, FinLength and FinAngle are converted only to be checked.
    ConvertRows(source, static_cast<std::size_t>(TextField::FrameGrey),
                static_cast<std::size_t>(TextField::FinAngle), params);
    return params;
}

}  // namespace kestrin
