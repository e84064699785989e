#include "raster.h"

#include <algorithm>
#include <cstring>

namespace kestrin {

static_assert(sizeof(Rgb) == 3, "pixels are stored packed, three bytes each");

Raster::Raster(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWhite) {}

void Raster::Fill(Rgb colour) {
    if (colour == kWhite) {
        // The common case, a cleared panel: one memset instead of a loop of 3-byte stores.
        std::memset(static_cast<void*>(pixels_.data()), 0xFF, pixels_.size() * sizeof(Rgb));
        return;
    }
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

void Raster::SetPixel(std::int64_t x, std::int64_t y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[Index(static_cast<int>(x), static_cast<int>(y))] = colour;
}

void Raster::FillSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, Rgb colour) {
    if (y < 0 || y >= height_) {
        return;
    }
    const std::int64_t first = std::max<std::int64_t>(x0, 0);
    const std::int64_t last = std::min<std::int64_t>(x1, width_ - 1);
    if (last < first) {
        return;
    }
    Rgb* row = &pixels_[Index(0, static_cast<int>(y))];
    std::fill(row + first, row + last + 1, colour);
}

void Raster::FillBox(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     Rgb colour) {
    const std::int64_t top = std::max<std::int64_t>(y0, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y1, height_ - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
        FillSpan(y, x0, x1, colour);
    }
}

}  // namespace kestrin
