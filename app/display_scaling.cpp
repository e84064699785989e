#include "app/display_scaling.h"

#include <QGuiApplication>

namespace kestrin {

void ConfigureDisplayScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

}  // namespace kestrin
