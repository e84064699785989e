#pragma once

// The image formats a panel is written in: one row of kFormatSpecs each, from which the word
// that --format and a plan's format cell take, the choice by a file name's extension, the encoder
// and the lists in help and messages all come. A new format is a new row and its encoder.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/bmp_image.h"
#include "export/png_image.h"
#include "raster/raster.h"

namespace kestrin {

enum class ImageFormat { Bmp, Png };

struct FormatSpec {
    ImageFormat format;
    std::string_view word;       // what --format and a plan's format cell take
    std::string_view extension;  // of a file's name, without the dot, matched in any case
    std::vector<std::uint8_t> (*encode)(const Raster& raster);
};

// In ImageFormat's order; the first row is what a name without an extension is written as.
inline constexpr std::array kFormatSpecs{
    FormatSpec{ImageFormat::Bmp, "bmp", "bmp", EncodeBmp},
    FormatSpec{ImageFormat::Png, "png", "png", EncodePng},
};
inline constexpr ImageFormat kDefaultFormat = kFormatSpecs.front().format;

constexpr const FormatSpec& FormatSpecOf(ImageFormat format) {
    return kFormatSpecs[static_cast<std::size_t>(format)];
}

constexpr bool FormatRowsInEnumOrder() {
    for (std::size_t i = 0; i < kFormatSpecs.size(); ++i) {
        if (static_cast<std::size_t>(kFormatSpecs[i].format) != i) {
            return false;
        }
    }
    return true;
}
static_assert(FormatRowsInEnumOrder(), "kFormatSpecs is in ImageFormat's order");

constexpr std::string_view FormatWord(ImageFormat format) {
    return FormatSpecOf(format).word;
}
std::optional<ImageFormat> FormatByWord(std::string_view word);

// The format words joined by separator: "bmp|png", "bmp, png".
std::string FormatWords(std::string_view separator);
// The format words as a choice in English: "bmp or png", "bmp, png or ppm".
std::string FormatChoice();

// The extension of a name's last component: what follows its last '.', or nothing.
std::string_view NameExtension(std::string_view name);

// The format a name's extension asks for (in any case), or nothing: for a name without an
// extension and for one whose extension no format has (see HasForeignExtension).
std::optional<ImageFormat> FormatOfName(std::string_view name);

// A name whose extension is not that of any format (x.tiff, x.jpg): written as nothing unless
// the format is asked for, as a file named so would not open as the format its name says.
bool HasForeignExtension(std::string_view name);

std::vector<std::uint8_t> EncodeImage(const Raster& raster, ImageFormat format);

}  // namespace kestrin
