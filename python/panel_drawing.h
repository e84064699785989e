#pragma once

// One panel drawn as kestrin-render draws it: both drawings, in the window's order, on panels
// kept from one call to the next as the window keeps its own (one pair for each thread), with
// Python's lock released meanwhile. A text that does not convert raises ValueError with the
// field's name and the window's message, as "FinLength: 'abc' は整数ではありません.".

#include "field_texts.h"
#include "raster.h"

namespace kestrin::python {

// The raster stays valid until the thread's next drawing.
const Raster& DrawPanel(const FieldTexts& fields, bool comparisonPanel);

}  // namespace kestrin::python
