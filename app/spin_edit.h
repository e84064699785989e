#pragma once

// The comparison bar's spin boxes: an edit box with two arrows, repeating while held, that
// reads a text that is no number as 0.

#include <QLineEdit>
#include <QTimer>
#include <cstdint>

#include "ui/mouse_capture.h"

namespace kestrin {

class TSpinEdit;

// One arrow of a spin box. A press takes the focus into the box and the mouse capture; held, it
// steps kFirstRepeatMs after the press and every kRepeatMs after that while the pointer is over
// it; the release over it adds one step.
class SpinArrow : public QWidget, private MouseCaptureHolder {
    Q_OBJECT

  public:
    enum class Direction { Up, Down };

    SpinArrow(TSpinEdit& spinEdit, Direction direction);
    ~SpinArrow() override;

    // The held arrow's first step after the press, and the steps after it, in milliseconds.
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void MouseCaptureLost() override;
    void RepeatTick();
    void Step();
    void EndPress();

    TSpinEdit& spinEdit_;
    Direction direction_;
    QTimer repeatTimer_;
    bool held_ = false;
    bool pointerOver_ = false;
};

// A text field with an up arrow above a down arrow at its right edge. Its value is its text
// read as an integer, or 0 when the text does not convert; a step replaces the text by the
// value plus or minus one, wrapping around at 32 bits. There are no limits. Typed characters
// other than digits, signs, the decimal separator and control characters are refused with a beep.
class TSpinEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit TSpinEdit(QWidget* parent);

    std::int32_t Value() const;
    void SetValue(std::int32_t value);
    void StepUp();
    void StepDown();

    SpinArrow& UpArrow() { return upArrow_; }
    SpinArrow& DownArrow() { return downArrow_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool AcceptsTypedText(const QKeyEvent& event) const;

    SpinArrow upArrow_;
    SpinArrow downArrow_;
};

}  // namespace kestrin
