#pragma once

// The one way both windows colour a control's text: through the control's own palette, so that
// the colour stays with the control whatever style or theme draws it.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kestrin {

// Gives role (the text of an edit box, a button's caption, a label's text) the colour.
void SetTextColour(QWidget& control, QPalette::ColorRole role, const QColor& colour);

}  // namespace kestrin
