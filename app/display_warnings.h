#pragma once

// What the experiment window says at start about a display that cannot show it as drawn: a
// screen of fewer than 24 bits of colour (a box, and standard error) and a screen too small for
// the window at its scale (standard error). In the window's language, Japanese.

#include <QWidget>

namespace kestrin {

// Call once, with the window made but not yet shown.
void WarnOfTheDisplay(const QWidget& window);

}  // namespace kestrin
