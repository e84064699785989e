#include "app/close_picture.h"

#include <QPainter>
#include <QPolygon>

namespace kestrin {

QPixmap ClosePicture() {
    QPixmap picture(18, 18);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The sign above the doorway.
    painter.fillRect(4, 0, 10, 4, QColor(0, 128, 0));
    painter.fillRect(6, 1, 6, 2, QColor(0, 255, 0));
    // The door frame, dark, with the doorway behind the open door.
    painter.fillRect(3, 5, 12, 13, QColor(64, 64, 64));
    painter.fillRect(5, 7, 8, 11, QColor(255, 255, 255));
    // The door, swung open towards the viewer.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 64, 0));
    painter.drawPolygon(QPolygon({QPoint(5, 7), QPoint(10, 9), QPoint(10, 18), QPoint(5, 17)}));
    painter.fillRect(8, 12, 1, 2, QColor(255, 255, 0));
    return picture;
}

}  // namespace kestrin
