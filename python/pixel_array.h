#pragma once

// A raster as the array an image library expects: shape (height, width, 3), uint8, RGB, row 0
// at the top. The pixels are copied once, into memory the array owns through a capsule.

#include <pybind11/numpy.h>

#include <cstdint>

#include "raster.h"

namespace kestrin::python {

pybind11::array_t<std::uint8_t> PixelArray(const Raster& raster);

}  // namespace kestrin::python
