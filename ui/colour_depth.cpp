#include "ui/colour_depth.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "ui/application_title.h"

namespace kestrin {

int ScreenColourDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 24;
}

void ShowStartWarning(const QString& message) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // Without a window manager nothing else would give the box the keyboard.
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
}

}  // namespace kestrin
