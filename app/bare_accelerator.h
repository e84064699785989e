#pragma once

// The close button's bare C key, as the window has always taken it.

#include <QAbstractButton>
#include <QObject>

namespace kestrin {

// Lets a button's accelerator letter work without Alt while the focus is on a control that takes
// no typed text (another button, a radio item): install it on those controls.
class BareAccelerator : public QObject {
    Q_OBJECT

  public:
    BareAccelerator(QAbstractButton& target, Qt::Key letter);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractButton& target_;
    Qt::Key letter_;
};

}  // namespace kestrin
