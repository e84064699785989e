#include "session/unscaled_display.h"

#include <QByteArray>
#include <QtGlobal>

namespace kestrin {

void ConfigureUnscaledDisplay() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

}  // namespace kestrin
