// The engine's drawings as JavaScript takes them: a panel as RGBA rows (only the rows a drawing
// changed), or kestrin-render's BMP file, both handed over as a view of this module's memory.
#pragma once

#include <emscripten/val.h>

namespace kestrin::web {

int DrawRgba(bool comparison);
int DrawBmp(bool comparison);
// The bytes of the last drawing, valid until the next call.
emscripten::val HandedOver();

}  // namespace kestrin::web
