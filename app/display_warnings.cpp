#include "app/display_warnings.h"

#include <QScreen>
#include <cstdio>

#include "ui/colour_depth.h"

namespace kestrin {

void WarnOfTheDisplay(const QWidget& window) {
    const int depth = ScreenColourDepth();
    if (!ShowsEveryColourExactly(depth)) {
        const QString message =
            QStringLiteral(
                "この画面は %1 ビットカラーのため、0 と 255 以外の明るさ（灰色）を"
                "正確に表示できません。刺激を正確に表示するには 24 ビットカラーの画面を"
                "使ってください。")
                .arg(depth);
        std::fprintf(stderr, "Kestrin6: %s\n", message.toUtf8().constData());
        ShowStartWarning(message);
    }
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QSize room = screen->availableGeometry().size();
    if (window.width() > room.width() || window.height() > room.height()) {
        const qreal ratio = screen->devicePixelRatio();
        const QSize shown = window.size() * ratio;
        const QSize screenPixels = room * ratio;
        std::fprintf(stderr,
                     "Kestrin6: ウィンドウ（%d×%d 画素）が画面（%d×%d 画素）に収まりません。"
                     "表示の倍率を下げてください。\n",
                     shown.width(), shown.height(), screenPixels.width(), screenPixels.height());
    }
}

}  // namespace kestrin
