#pragma once

// The raster as a PNG file: lossless 8-bit RGB through libpng, with the very pixels a BMP of the
// same raster holds. The bytes depend only on the pixels (no time or text chunks), so a set
// rendered twice is the same file twice.

#include <cstdint>
#include <vector>

#include "raster/raster.h"

namespace kestrin {

std::vector<std::uint8_t> EncodePng(const Raster& raster);

}  // namespace kestrin
