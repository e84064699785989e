#include "ui/image_control.h"

#include <QImage>
#include <QPainter>

namespace kestrin {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    const Raster& raster = panel_.Pixels();
    static_assert(sizeof(Rgb) == 3, "rows are packed RGB triples");
    const QImage picture(reinterpret_cast<const uchar*>(raster.Row(0)), raster.Width(),
                         raster.Height(), static_cast<qsizetype>(raster.Width()) * 3,
                         QImage::Format_RGB888);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture);
}

}  // namespace kestrin
