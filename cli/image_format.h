#pragma once

// The two file formats a panel is written in, and how a file's name chooses one.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "raster.h"

namespace kestrin {

enum class ImageFormat { Bmp, Png };

// "bmp" or "png": the word --format takes and the extension of a default name.
std::string_view FormatWord(ImageFormat format);
std::optional<ImageFormat> FormatByWord(std::string_view word);

// The format a name's extension asks for (.bmp or .png, in any case), or nothing.
std::optional<ImageFormat> FormatOfName(std::string_view name);

std::vector<std::uint8_t> EncodeImage(const Raster& raster, ImageFormat format);

}  // namespace kestrin
