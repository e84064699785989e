#include "app/radio_group.h"

#include <QKeyEvent>

namespace kestrin {
namespace {

// The layout's text height, on which the item positions are based whatever the font measures.
constexpr int kTextHeight = 19;

}  // namespace

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent) {
    for (int index = 0; index < items.size(); ++index) {
        auto* item = new QRadioButton(items.at(index), this);
        item->installEventFilter(this);
        connect(item, &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked && index != itemIndex_) {
                Select(index);
                emit Click();
            }
        });
        items_.push_back(item);
    }
    Select(0);
}

void TRadioGroup::Select(int index) {
    itemIndex_ = index;
    for (int other = 0; other < ItemCount(); ++other) {
        QRadioButton& item = Item(other);
        item.setChecked(other == index);
        item.setFocusPolicy(other == index ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QGroupBox::eventFilter(watched, event);
    }
    int offset = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            offset = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            offset = 1;
            break;
        default:
            return QGroupBox::eventFilter(watched, event);
    }
    const int next = (itemIndex_ + offset + ItemCount()) % ItemCount();
    Item(next).setFocus(Qt::OtherFocusReason);
    Item(next).setChecked(true);
    return true;
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    LayOutItems();
}

// Items at left 8, as wide as the group less 10, sharing the height below the title.
void TRadioGroup::LayOutItems() {
    const int spare = height() - kTextHeight - 5;
    const int itemHeight = spare / ItemCount();
    const int firstTop = kTextHeight + 1 + (spare % ItemCount()) / 2;
    for (int index = 0; index < ItemCount(); ++index) {
        Item(index).setGeometry(8, firstTop + index * itemHeight, width() - 10, itemHeight);
    }
}

}  // namespace kestrin
