#include "app/buttons.h"

#include "app/close_picture.h"

namespace kestrin {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Outside a dialog Qt gives a push button the default look and Enter only when asked to.
    setAutoDefault(true);
}

TBitBtn::TBitBtn(QWidget* parent) : TButton(QStringLiteral("閉じる(&C)"), parent) {
    const QPixmap picture = ClosePicture();
    setIcon(picture);
    setIconSize(picture.size());
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
}

}  // namespace kestrin
