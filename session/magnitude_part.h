#pragma once

// The response part of magnitude estimation: the answer box, which holds the focus. Enter (main
// keyboard or keypad) takes a non-negative decimal number; anything else beeps and shows a short
// message beside the box, recording nothing.

#include <QLineEdit>
#include <QWidget>

#include "session/response_part.h"

namespace kestrin {

class MagnitudePart : public ResponsePart {
    Q_OBJECT

  public:
    // The box is a child of page, below the panels.
    MagnitudePart(TrialShell& shell, QWidget& page);

    QLineEdit* AnswerBox = nullptr;

    QString Instruction() const override;
    void BeginTrial(const TrialSetup& setup) override;
    void TakeInput(bool taking) override;
    void Clear() override;
    void TakeFocus() override;

  private:
    void TakeAnswer();
    void Refuse();

    TrialShell& shell_;
};

}  // namespace kestrin
