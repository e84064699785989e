#pragma once

// The response part of the method of adjustment: the observer changes the comparison bar's
// length until it looks as long as the test figure's shaft, with ← / → (1 pixel), Shift+← /
// Shift+→ (10 pixels) or the mouse wheel (1 pixel a notch, forward lengthens), and confirms with
// Enter (main keyboard or keypad). Each change is on the screen before the next key is taken; a
// step at a bound beeps and changes nothing. The trial records the start length, every step and
// the time from the figure on the screen to Enter.

#include <QWidget>
#include <cstdint>

#include "experiment/adjustment.h"
#include "session/response_part.h"

namespace kestrin {

class AdjustmentPart : public ResponsePart {
    Q_OBJECT

  public:
    // The keys' widget is a child of page, below the panels; the wheel is taken anywhere on it.
    AdjustmentPart(TrialShell& shell, QWidget& page);

    // Holds the focus and takes the keys; it shows nothing, so that no number tells the length.
    QWidget* Keys = nullptr;

    QString Instruction() const override;
    void BeginTrial(const TrialSetup& setup) override;
    void TakeInput(bool taking) override;
    void Clear() override;
    void TakeFocus() override;

    // The length the comparison shows now.
    std::int32_t Length() const { return state_.length; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The steps of one key or wheel turn, one after the other; one beep when a bound refused any.
    void Step(std::int32_t step, int times);
    void Confirm();

    TrialShell& shell_;
    QWidget& page_;
    bool taking_ = false;
    std::int32_t start_ = 0;
    AdjustmentState state_;
    int wheelEighths_ = 0;  // a wheel turned by less than a notch, until the notch is whole
};

}  // namespace kestrin
