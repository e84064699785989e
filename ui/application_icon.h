#pragma once

// The icon both windows show, compiled in from ui/icons.

#include <QIcon>

namespace kestrin {

// The program's own 32 x 32 arrow-fin figure.
QIcon ApplicationIcon();

}  // namespace kestrin
