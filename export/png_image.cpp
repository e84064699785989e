#include "export/png_image.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <new>

namespace kestrin {
namespace {

static_assert(sizeof(Rgb) == 3, "a raster row is already a PNG row of red, green and blue");

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) {
        png_error(png, "out of memory");  // leaves through the jump set in WriteRows
    }
}

void NoFlush(png_structp) {}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports a failure by a long jump, so this frame holds nothing with a destructor.
bool WriteRows(png_structp png, png_infop info, const Raster& raster,
               std::vector<std::uint8_t>* out) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    // Stimuli are large flat areas with a few lines: rows left unfiltered and deflate's run-length
    // strategy give files a little larger than its strongest setting (the default figure: 1,515
    // bytes against 1,213) in a quarter of the time, which is what a set is bound by.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(raster.Width()),
                 static_cast<png_uint_32>(raster.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < raster.Height(); ++y) {
        // libpng only reads the row; its interface predates const.
        png_write_row(png, const_cast<png_bytep>(reinterpret_cast<const png_byte*>(raster.Row(y))));
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Raster& raster) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<std::uint8_t> out;
    const bool written = info != nullptr && WriteRows(png, info, raster, &out);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::bad_alloc();
    }
    return out;
}

}  // namespace kestrin
