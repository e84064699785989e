#pragma once

// The window's push buttons and its close button, with the focus and default-button behaviour
// the experiment window has always had.

#include <QPushButton>

namespace kestrin {

// A push button that is drawn as the default button while it has the focus; Enter and Space
// click it then.
class TButton : public QPushButton {
    Q_OBJECT

  public:
    TButton(const QString& caption, QWidget* parent);
};

// The close button: caption "閉じる(&C)" with the close picture; a click closes its window.
class TBitBtn : public TButton {
    Q_OBJECT

  public:
    explicit TBitBtn(QWidget* parent);
};

}  // namespace kestrin
