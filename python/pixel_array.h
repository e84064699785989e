#pragma once

// A drawn panel as the array an image library expects: shape (height, width, 3), uint8, RGB, row
// 0 at the top. The array takes the panel over through a capsule and shows its raster's pixels
// as they are, without a copy; the panel is given back when the array is gone.

#include <pybind11/numpy.h>

#include <cstdint>
#include <memory>

#include "python/panel_drawing.h"

namespace kestrin::python {

pybind11::array_t<std::uint8_t> PixelArray(
    std::unique_ptr<DrawnPanel, void (*)(DrawnPanel*)> drawn);

}  // namespace kestrin::python
