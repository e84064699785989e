#include "pixel_array.h"

#include <cstring>
#include <memory>
#include <vector>

namespace py = pybind11;

namespace kestrin::python {

static_assert(sizeof(Rgb) == 3, "a raster row is its pixels' RGB bytes, one after the other");

py::array_t<std::uint8_t> PixelArray(const Raster& raster) {
    const auto width = static_cast<std::size_t>(raster.Width());
    const auto height = static_cast<std::size_t>(raster.Height());
    const std::size_t rowBytes = width * sizeof(Rgb);
    auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(height * rowBytes);
    std::memcpy(pixels.get(), raster.Row(0), height * rowBytes);
    const py::capsule owner(pixels.get(),
                            [](void* bytes) { delete[] static_cast<std::uint8_t*>(bytes); });
    std::uint8_t* const data = pixels.release();
    const auto signedSize = [](std::size_t size) { return static_cast<py::ssize_t>(size); };
    return py::array_t<std::uint8_t>(
        std::vector<py::ssize_t>{signedSize(height), signedSize(width), signedSize(sizeof(Rgb))},
        std::vector<py::ssize_t>{signedSize(rowBytes), signedSize(sizeof(Rgb)), 1}, data, owner);
}

}  // namespace kestrin::python
