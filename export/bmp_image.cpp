#include "export/bmp_image.h"

namespace kestrin {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    PutU16(out, at, v & 0xFFFFu);
    PutU16(out, at + 2, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Raster& raster) {
    const auto width = static_cast<std::size_t>(raster.Width());
    const auto height = static_cast<std::size_t>(raster.Height());
    const std::size_t rowBytes = (3 * width + 3) / 4 * 4;
    const std::size_t imageBytes = rowBytes * height;
    std::vector<std::uint8_t> out(kBmpHeadersSize + imageBytes, 0);

    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
    PutU32(out, 10, static_cast<std::uint32_t>(kBmpHeadersSize));
    PutU32(out, 14, static_cast<std::uint32_t>(kBmpInfoHeaderSize));
    PutU32(out, 18, static_cast<std::uint32_t>(width));
    PutU32(out, 22, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    PutU16(out, 26, 1);                                   // planes
    PutU16(out, 28, 24);                                  // bits per pixel
    PutU32(out, 34, static_cast<std::uint32_t>(imageBytes));
    // Compression, resolution and colour counts stay 0.

    std::uint8_t* dest = out.data() + kBmpHeadersSize;
    for (std::size_t row = height; row-- > 0;) {
        const Rgb* src = raster.Row(static_cast<int>(row));
        for (std::size_t x = 0; x < width; ++x) {
            dest[3 * x] = src[x].b;
            dest[3 * x + 1] = src[x].g;
            dest[3 * x + 2] = src[x].r;
        }
        dest += rowBytes;
    }
    return out;
}

}  // namespace kestrin
