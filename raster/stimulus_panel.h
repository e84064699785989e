#pragma once

// A panel as the figures draw on it: the raster with a pen, a brush and a current position,
// and the three operations the figures use (Rectangle, MoveTo, LineTo), each drawn by the pixel
// rules of thin_line.h, wide_stroke.h and the fill.

#include <cstdint>

#include "raster/colour.h"
#include "raster/point.h"
#include "raster/raster.h"

namespace kestrin {

enum TPenStyle { psSolid, psClear };

class TPen {
  public:
    TPenStyle Style = psSolid;
    std::int32_t Color = clBlack;

    std::int32_t Width() const { return width_; }
    // A negative width is ignored; 0 is kept and draws like 1.
    void SetWidth(std::int32_t width) {
        if (width >= 0) {
            width_ = width;
        }
    }

  private:
    std::int32_t width_ = 1;
};

struct TBrush {
    std::int32_t Color = clWhite;
};

// The raster behind one image control with the pen, brush and current position that drawing
// sets on it. Pen and brush carry over from one drawing to the next.
class StimulusPanel {
  public:
    static constexpr int kSize = 400;
    // The point the figures are placed around; it stays where it is whatever the raster's size.
    static constexpr std::int32_t kCentre = 200;

    explicit StimulusPanel(int width = kSize, int height = kSize) : raster_(width, height) {}

    TPen Pen;
    TBrush Brush;

    // Every drawing starts with a fresh drawing context, whose current position is (0, 0).
    void BeginDrawing() { position_ = {0, 0}; }
    // Every pixel white; the brush becomes white and the pen colour black.
    void Clear();
    // Columns min(x)..max(x)-2 and rows min(y)..max(y)-2 take the brush colour: the fill of a
    // rectangle drawn with a clear pen, the only pen the bars fill with.
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void MoveTo(std::int32_t x, std::int32_t y) { position_ = {x, y}; }
    // Draws from the current position to (x, y) with the pen and moves there.
    void LineTo(std::int32_t x, std::int32_t y);
    const Raster& Pixels() const { return raster_; }
    // The pixels as the last Clear (or fill of the whole raster) left them, rewriting only the
    // pixels drawn since; pen, brush and position stay. A copy that has taken the drawing can so
    // leave the next Clear nothing to do.
    void RevertPixels() { raster_.RevertToFill(); }

  private:
    Raster raster_;
    Point position_{0, 0};
};

}  // namespace kestrin
