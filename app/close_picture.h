#pragma once

// The close button's picture, drawn in code so the window needs no image file for it.

#include <QPixmap>

namespace kestrin {

// The 18 x 18 picture of the close button: an open door under a green exit sign.
QPixmap ClosePicture();

}  // namespace kestrin
