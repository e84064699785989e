#pragma once

// The BMP file format: the window's own save format, 24 bits a pixel, rows bottom-up.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/raster.h"

namespace kestrin {

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;
inline constexpr std::size_t kBmpHeadersSize = kBmpFileHeaderSize + kBmpInfoHeaderSize;

// The raster as an uncompressed 24-bit BMP file: the 14-byte file header, the 40-byte info header
// with no resolution, then the rows bottom-up, blue, green, red, each padded to 4 bytes.
std::vector<std::uint8_t> EncodeBmp(const Raster& raster);

}  // namespace kestrin
