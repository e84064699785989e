#pragma once

// The font both windows are laid out in.

#include <QFont>

namespace kestrin {

// The window's font: "ＭＳ Ｐゴシック" at a character height of 19 pixels, drawn with IPAPGothic,
// which has the same metrics once fully hinted.
QFont WindowFont();

// Maps the family to IPAPGothic and makes the window font the application's, so every control
// and the error box use it.
void InstallWindowFont();

}  // namespace kestrin
