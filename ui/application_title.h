#pragma once

// The application's title, taken from the executable's name; the error box shows it.

#include <QString>
#include <QStringView>

namespace kestrin {

// The title an executable at this path gives the application: the file name after the last "/"
// or "\", cut at its first ".", every character after the first in lower case.
QString ApplicationTitleFromPath(QStringView executablePath);

// The running program's title, from its own executable; the caption of the error box.
QString ApplicationTitle();

}  // namespace kestrin
