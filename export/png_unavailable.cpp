// The browser engine is built without libpng (its pages write BMPs), yet the one table of image
// formats names the PNG encoder. Nothing in the browser asks for a PNG, so one asked for is a
// fault of the build and fails loudly.

#include <stdexcept>

#include "export/png_image.h"

namespace kestrin {

std::vector<std::uint8_t> EncodePng(const Raster& /*raster*/) {
    throw std::logic_error("this build of the engine has no PNG encoder");
}

}  // namespace kestrin
