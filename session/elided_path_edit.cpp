#include "session/elided_path_edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kestrin {
namespace {

// The gap QLineEdit keeps between its frame and its text.
constexpr int kTextMargin = 2;

}  // namespace

ElidedPathEdit::ElidedPathEdit(const QString& path, QWidget* parent) : QLineEdit(path, parent) {
    setToolTip(path);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        setToolTip(text);
        update();
    });
}

QRect ElidedPathEdit::TextRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .adjusted(kTextMargin, 0, -kTextMargin, 0);
}

QString ElidedPathEdit::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextRect().width());
}

void ElidedPathEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus() || fontMetrics().horizontalAdvance(text()) <= TextRect().width()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
}

}  // namespace kestrin
