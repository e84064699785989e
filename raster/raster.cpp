#include "raster/raster.h"

#include <algorithm>
#include <cstring>

namespace kestrin {

static_assert(sizeof(Rgb) == 3, "pixels are stored packed, three bytes each");

namespace {

// Sets count packed pixels: one memset for a grey (every stimulus colour is one), otherwise a
// pattern doubled with memcpy.
void FillPixels(Rgb* first, std::size_t count, Rgb colour) {
    if (count == 0) {
        return;
    }
    if (colour.r == colour.g && colour.g == colour.b) {
        std::memset(static_cast<void*>(first), colour.r, count * sizeof(Rgb));
        return;
    }
    first[0] = colour;
    std::size_t done = 1;
    while (done < count) {
        const std::size_t chunk = std::min(done, count - done);
        std::memcpy(static_cast<void*>(first + done), first, chunk * sizeof(Rgb));
        done += chunk;
    }
}

}  // namespace

Raster::Raster(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWhite),
      fillColour_(kWhite),
      changedRows_{height, -1},
      changedColumns_(static_cast<std::size_t>(height), Span{width, -1}) {}

void Raster::Fill(Rgb colour) {
    if (Uniform() && fillColour_ == colour) {
        return;
    }
    FillPixels(pixels_.data(), pixels_.size(), colour);
    fillColour_ = colour;
    ForgetChanges();
}

void Raster::RevertToFill() {
    for (int y = changedRows_.first; y <= changedRows_.last; ++y) {
        const Span columns = ChangedColumns(y);
        if (columns.first <= columns.last) {
            FillPixels(&pixels_[Index(columns.first, y)],
                       static_cast<std::size_t>(columns.last - columns.first + 1), fillColour_);
        }
    }
    ForgetChanges();
}

void Raster::ForgetChanges() {
    for (int y = changedRows_.first; y <= changedRows_.last; ++y) {
        changedColumns_[static_cast<std::size_t>(y)] = {width_, -1};
    }
    changedRows_ = {height_, -1};
}

void Raster::FillSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, Rgb colour) {
    if (y < 0 || y >= height_) {
        return;
    }
    const std::int64_t first = std::max<std::int64_t>(x0, 0);
    const std::int64_t last = std::min<std::int64_t>(x1, width_ - 1);
    if (last < first || !Touch(colour)) {
        return;
    }
    MarkChanged(static_cast<int>(y), static_cast<int>(first), static_cast<int>(last));
    FillPixels(&pixels_[Index(static_cast<int>(first), static_cast<int>(y))],
               static_cast<std::size_t>(last - first + 1), colour);
}

void Raster::FillBox(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     Rgb colour) {
    if (x0 <= 0 && y0 <= 0 && x1 >= width_ - 1 && y1 >= height_ - 1) {
        Fill(colour);
        return;
    }
    const std::int64_t top = std::max<std::int64_t>(y0, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y1, height_ - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
        FillSpan(y, x0, x1, colour);
    }
}

}  // namespace kestrin
