#include "stimulus_params.h"

#include "text_to_int.h"

namespace kestrin {

std::string DefaultFieldText(TextField field) {
    const TStimulusParams defaults;
    switch (field) {
        case TextField::ShaftLength:
            return std::to_string(defaults.ShaftLength);
        case TextField::ShaftWidth:
            return std::to_string(defaults.ShaftWidth);
        case TextField::FrameGrey:
            return std::to_string(defaults.FrameGrey);
        case TextField::InnerGrey:
            return std::to_string(defaults.InnerGrey);
        case TextField::FinGrey:
            return std::to_string(defaults.FinGrey);
        case TextField::FrameThickness:
            return std::to_string(defaults.FrameThickness);
        case TextField::FinThickness:
            return std::to_string(defaults.FinThickness);
        case TextField::FinLength:
            return std::to_string(defaults.FinLength);
        case TextField::FinAngle:
            return std::to_string(defaults.FinAngle);
        case TextField::PairGap:
            return std::to_string(defaults.PairGap);
    }
    return {};
}

TStimulusParams ReadTestParams(const StimulusFieldSource& source) {
    const auto read = [&source](TextField field) { return TextToInt(source.FieldText(field)); };
    TStimulusParams p;
    p.ShaftLength = read(TextField::ShaftLength);
    p.ShaftWidth = read(TextField::ShaftWidth);
    p.FrameGrey = read(TextField::FrameGrey);
    p.InnerGrey = read(TextField::InnerGrey);
    p.FinGrey = read(TextField::FinGrey);
    p.FrameThickness = read(TextField::FrameThickness);
    p.FinThickness = read(TextField::FinThickness);
    p.FinLength = read(TextField::FinLength);
    p.FinAngle = read(TextField::FinAngle);
    p.PairGap = read(TextField::PairGap);
    p.FigureKind = source.FigureKind();
    return p;
}

TStimulusParams ReadComparisonParams(const StimulusFieldSource& source) {
    const auto read = [&source](TextField field) { return TextToInt(source.FieldText(field)); };
    TStimulusParams p;
    p.ComparisonLength = source.ComparisonLength();
    p.ComparisonHeight = source.ComparisonHeight();
    p.FrameGrey = read(TextField::FrameGrey);
    p.InnerGrey = read(TextField::InnerGrey);
    read(TextField::FinGrey);
    p.FrameThickness = read(TextField::FrameThickness);
    read(TextField::FinThickness);
    read(TextField::FinLength);
    read(TextField::FinAngle);
    return p;
}

}  // namespace kestrin
