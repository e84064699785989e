/*
 * Maps the two image formats to their words, and picks a format from a word or from a file name's
 * extension. It then encodes a raster in the chosen format.
 */
#include "image_format.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "bmp_image.h"
#include "png_image.h"

namespace kestrin {

std::string_view FormatWord(ImageFormat format) {
    // Every format other than Png yields "bmp".
    return format == ImageFormat::Png ? "png" : "bmp";
}

std::optional<ImageFormat> FormatByWord(std::string_view word) {
    for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png}) {
        if (word == FormatWord(format)) {
            return format;
        }
    }
    return std::nullopt;
}

std::optional<ImageFormat> FormatOfName(std::string_view name) {
    // Only the text after the last dot counts: "a.b.PNG" gives "PNG", lowercased to png. A
    // trailing dot leaves an empty extension, which matches neither word.
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return FormatByWord(extension);
}

std::vector<std::uint8_t> EncodeImage(const Raster& raster, ImageFormat format) {
    return format == ImageFormat::Png ? EncodePng(raster) : EncodeBmp(raster);
}

}  // namespace kestrin
