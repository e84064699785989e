#include "ui/text_colour.h"

namespace kestrin {

void SetTextColour(QWidget& control, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = control.palette();
    palette.setColor(role, colour);
    control.setPalette(palette);
}

}  // namespace kestrin
