#include "raster/stimulus_panel.h"

#include <algorithm>

#include "raster/thin_line.h"
#include "raster/wide_stroke.h"

namespace kestrin {

void StimulusPanel::Clear() {
    raster_.Fill(kWhite);
    Brush.Color = clWhite;
    Pen.Color = clBlack;
}

void StimulusPanel::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // A clear pen leaves out the right and bottom edges and the outline's pixel on each side.
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t bottom = std::max(y1, y2);
    raster_.FillBox(left, top, right - 2, bottom - 2, ResolveColour(Brush.Color));
}

void StimulusPanel::LineTo(std::int32_t x, std::int32_t y) {
    const Point from = position_;
    position_ = {x, y};
    if (Pen.Style == psClear) {
        return;
    }
    const Rgb colour = ResolveColour(Pen.Color);
    if (Pen.Width() <= 1) {
        DrawThinLine(raster_, from, position_, colour);
    } else {
        DrawWideStroke(raster_, from, position_, Pen.Width(), colour);
    }
}

}  // namespace kestrin
