/*
 * Wraps a drawn panel's raster as an array of shape (height, width, 3) that shares the raster's
 * memory. A capsule takes over the panel, and the capsule's destructor hands it to GiveBack.
 */
#include "python/pixel_array.h"

#include <vector>

namespace py = pybind11;

namespace kestrin::python {

static_assert(sizeof(Rgb) == 3, "a raster row is its pixels' RGB bytes, one after the other");

py::array_t<std::uint8_t> PixelArray(std::unique_ptr<DrawnPanel, void (*)(DrawnPanel*)> drawn) {
    const Raster& raster = drawn->panel.Pixels();
    const auto width = static_cast<py::ssize_t>(raster.Width());
    const auto height = static_cast<py::ssize_t>(raster.Height());
    // The strides assume packed rows. For a width of 200, a row is 600 bytes, so channel c of
    // pixel (y, x) sits at byte y*600 + x*3 + c.
    const auto pixel = static_cast<py::ssize_t>(sizeof(Rgb));
    // The panel is the array's alone until it is given back, so the array may write to it.
    auto* const bytes =
        const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(raster.Row(0)));
    const py::capsule owner(drawn.get(),
                            [](void* panel) { GiveBack(static_cast<DrawnPanel*>(panel)); });
    // Released only once the capsule exists. If the capsule's construction throws, the unique_ptr
    // still returns the panel through GiveBack; after this the capsule alone owns it.
    drawn.release();
    return py::array_t<std::uint8_t>(std::vector<py::ssize_t>{height, width, pixel},
                                     std::vector<py::ssize_t>{width * pixel, pixel, 1}, bytes,
                                     owner);
}

}  // namespace kestrin::python
