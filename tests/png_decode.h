#pragma once

// Reads a PNG back with libpng, to compare its pixels with the raster it was made from.

#include <png.h>

#include <cstdint>
#include <vector>

namespace kestrin::testing {

struct DecodedPng {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top-down, red, green, blue
};

inline DecodedPng DecodePng(const std::vector<std::uint8_t>& bytes) {
    DecodedPng decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return decoded;
    }
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    decoded.ok = png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return decoded;
}

}  // namespace kestrin::testing
