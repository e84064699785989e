#include "app/bare_accelerator.h"

#include <QKeyEvent>

namespace kestrin {

BareAccelerator::BareAccelerator(QAbstractButton& target, Qt::Key letter)
    : QObject(&target), target_(target), letter_(letter) {}

bool BareAccelerator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (key->key() == letter_ && held == Qt::NoModifier) {
            target_.animateClick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kestrin
