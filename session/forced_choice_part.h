#pragma once

// The response part of the forced-choice methods (constant stimuli and staircases): one key
// answers, ← "comparison shorter" and → "comparison longer", with no Enter; the instruction line
// is the method table's, in the window's language. A key held down answers once: its repeats are
// not answers, so that it does not answer the next figure as well. Keys typed while the figure is
// off the screen are dropped, as the other parts drop them.

#include <QWidget>

#include "session/response_part.h"

namespace kestrin {

class ForcedChoicePart : public ResponsePart {
    Q_OBJECT

  public:
    // The keys' widget is a child of page, below the panels.
    ForcedChoicePart(TrialShell& shell, QWidget& page, Method method);

    // Holds the focus and takes the keys; it shows nothing.
    QWidget* Keys = nullptr;

    QString Instruction() const override;
    void BeginTrial(const TrialSetup& setup) override;
    void TakeInput(bool taking) override;
    void Clear() override;
    void TakeFocus() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Answer(bool longer);

    TrialShell& shell_;
    Method method_;
    bool taking_ = false;
};

}  // namespace kestrin
