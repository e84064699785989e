#pragma once

// The numbers a drawing is made from, once every field has been converted: the figure kind's
// numbering and the thirteen values. The field and figure-kind tables point into these; nothing
// here knows where a value came from.

#include <cstdint>

namespace kestrin {

// The kinds' numbers, as the radio group's item indexes and every file give them. The table of
// kinds (figure_kinds.h) lists them in this order with their captions and drawings.
enum TFigureKind { fkInward = 0, fkOutward = 1, fkStacked = 2, fkBrentano = 3 };

// One drawing's converted values, in pixels, degrees and grey levels. The defaults are the
// field table's (field_table.h checks that they agree).
struct TStimulusParams {
    std::int32_t ShaftLength = 150;
    std::int32_t ShaftWidth = 1;
    std::int32_t FrameGrey = 0;
    std::int32_t InnerGrey = 255;
    std::int32_t FinGrey = 0;
    std::int32_t FrameThickness = 1;
    std::int32_t FinThickness = 1;
    std::int32_t FinLength = 50;
    std::int32_t FinAngle = 30;
    std::int32_t PairGap = 150;
    TFigureKind FigureKind = fkInward;
    std::int32_t ComparisonLength = 150;
    std::int32_t ComparisonHeight = 1;
};

}  // namespace kestrin
