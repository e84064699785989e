#include "app/display_scaling.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestrin {
namespace {

// The factor as a whole number, or the text as it is when it is one or no number at all (Qt
// then ignores it).
QByteArray WholeFactor(const QByteArray& text) {
    bool isNumber = false;
    const double factor = text.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(factor) || factor == std::floor(factor)) {
        return text;
    }
    return QByteArray::number(std::max(1.0, std::floor(factor)));
}

void SayRounded(const char* variable, const QByteArray& asked, const QByteArray& taken) {
    std::fprintf(stderr,
                 "Kestrin6: %s=%s は整数でないため %s "
                 "にしました（パネルの1画素を画面の整数個の画素で表示するため）\n",
                 variable, asked.constData(), taken.constData());
}

void RoundScaleFactor() {
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    const QByteArray taken = WholeFactor(asked);
    if (taken != asked) {
        qputenv("QT_SCALE_FACTOR", taken);
        SayRounded("QT_SCALE_FACTOR", asked, taken);
    }
}

// "1.5;2" or "DP-1=1.5;HDMI-1=2": each factor, after an optional screen name.
void RoundScreenScaleFactors() {
    const QByteArray asked = qgetenv("QT_SCREEN_SCALE_FACTORS");
    QList<QByteArray> entries = asked.split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        entry = entry.left(equals + 1) + WholeFactor(entry.mid(equals + 1));
    }
    const QByteArray taken = entries.join(';');
    if (taken != asked) {
        qputenv("QT_SCREEN_SCALE_FACTORS", taken);
        SayRounded("QT_SCREEN_SCALE_FACTORS", asked, taken);
    }
}

}  // namespace

void ConfigureDisplayScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    RoundScaleFactor();
    RoundScreenScaleFactors();
}

}  // namespace kestrin
