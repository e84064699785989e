#pragma once

// The pixel grid every drawing ends in. It clips each write, so the drawing code above it never
// checks a coordinate, and it knows nothing of pens, figures or files. It keeps the band of rows
// written since the last Fill and the columns written in each, so that a copy of the grid in
// another form (the web engine's RGBA) need convert only those pixels and fill the rest with one
// colour, and then put back only those pixels instead of filling the whole grid.

#include <cstdint>
#include <vector>

#include "raster/colour.h"

namespace kestrin {

// A plain 24-bit RGB pixel grid, row 0 at the top. Every write is clipped to the grid, so the
// drawing code may pass any 64-bit coordinates.
class Raster {
  public:
    // Rows or columns first..last, both included; empty when last < first.
    struct Span {
        int first;
        int last;
    };

    Raster(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
    const Rgb* Row(int y) const { return &pixels_[Index(0, y)]; }

    // The rows written since the last Fill (or since the grid was made), and the columns written
    // in row y: every other pixel has FillColour().
    Span ChangedRows() const { return changedRows_; }
    Span ChangedColumns(int y) const { return changedColumns_[static_cast<std::size_t>(y)]; }
    // The colour of the last Fill, white for a new grid.
    Rgb FillColour() const { return fillColour_; }

    void Fill(Rgb colour);
    // Every pixel back to FillColour(), rewriting only the changed columns of the changed rows:
    // the grid as the last Fill left it, for the cost of the pixels written since.
    void RevertToFill();
    void SetPixel(std::int64_t x, std::int64_t y, Rgb colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || !Touch(colour)) {
            return;
        }
        MarkChanged(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x));
        pixels_[Index(static_cast<int>(x), static_cast<int>(y))] = colour;
    }
    // Columns x0..x1 (both included) of row y; nothing when x1 < x0.
    void FillSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, Rgb colour);
    // Columns x0..x1 of rows y0..y1, both ranges inclusive.
    void FillBox(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rgb colour);

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    // Whether a write of colour changes anything. Wide pens and cleared panels cover the whole
    // grid in one colour over and over; while the grid is known to be uniform, writing that
    // colour again is skipped.
    bool Touch(Rgb colour) const { return !(Uniform() && colour == fillColour_); }
    // Nothing written since the last Fill: every pixel has fillColour_.
    bool Uniform() const { return changedRows_.last < changedRows_.first; }
    static void Widen(Span& span, int first, int last) {
        span.first = first < span.first ? first : span.first;
        span.last = last > span.last ? last : span.last;
    }
    void MarkChanged(int y, int x0, int x1) {
        Widen(changedRows_, y, y);
        Widen(changedColumns_[static_cast<std::size_t>(y)], x0, x1);
    }
    void ForgetChanges();

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
    Rgb fillColour_;
    Span changedRows_;
    std::vector<Span> changedColumns_;  // one a row
};

}  // namespace kestrin
