#include "session/adjustment_part.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRect>
#include <QWheelEvent>

#include "ui/system_beep.h"

namespace kestrin {
namespace {

// Where the answer box of magnitude estimation stands.
constexpr QRect kKeysArea(444, 464, 120, 27);
// QWheelEvent's angleDelta is in eighths of a degree; a notch is 15 degrees.
constexpr int kEighthsPerNotch = 120;
constexpr std::int32_t kSmallStep = 1;
constexpr std::int32_t kLargeStep = 10;

}  // namespace

AdjustmentPart::AdjustmentPart(TrialShell& shell, QWidget& page)
    : ResponsePart(&page), shell_(shell), page_(page) {
    Keys = new QWidget(&page);
    Keys->setObjectName(QStringLiteral("adjustmentKeys"));
    Keys->setGeometry(kKeysArea);
    Keys->setFocusPolicy(Qt::StrongFocus);
    Keys->installEventFilter(this);
    // A wheel turned over a panel or a label comes to the page when they leave it.
    page.installEventFilter(this);
}

QString AdjustmentPart::Instruction() const {
    return QCoreApplication::translate(
        "kestrin::AdjustmentPart",
        "Match the comparison to the test line: ← / → 1 pixel, Shift+← / Shift+→ 10, wheel 1 "
        "a notch; Enter when equal.");
}

void AdjustmentPart::BeginTrial(const TrialSetup& setup) {
    start_ = setup.comparisonLength;
    state_ = {start_, {}};
    wheelEighths_ = 0;
    Keys->setFocus(Qt::OtherFocusReason);
}

void AdjustmentPart::TakeInput(bool taking) {
    taking_ = taking;
    wheelEighths_ = 0;
}

void AdjustmentPart::Clear() {}

void AdjustmentPart::TakeFocus() {
    Keys->setFocus(Qt::OtherFocusReason);
}

bool AdjustmentPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &page_ && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        if (!taking_ || !shell_.TakesResponse()) {
            return true;
        }
        wheelEighths_ += wheel->angleDelta().y();
        const int notches = wheelEighths_ / kEighthsPerNotch;
        wheelEighths_ -= notches * kEighthsPerNotch;
        if (notches != 0) {
            Step(notches > 0 ? kSmallStep : -kSmallStep, notches > 0 ? notches : -notches);
        }
        return true;
    }
    if (watched != Keys || event->type() != QEvent::KeyPress) {
        return ResponsePart::eventFilter(watched, event);
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool shifted = key->modifiers().testFlag(Qt::ShiftModifier);
    const std::int32_t size = shifted ? kLargeStep : kSmallStep;
    switch (key->key()) {
        case Qt::Key_Left:
            Step(-size, 1);
            return true;
        case Qt::Key_Right:
            Step(size, 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Confirm();
            return true;
        default:
            return ResponsePart::eventFilter(watched, event);
    }
}

void AdjustmentPart::Step(std::int32_t step, int times) {
    // Keys typed while the figure is off the screen are dropped, as the answer box drops them.
    if (!taking_ || !shell_.TakesResponse()) {
        return;
    }
    bool refused = false;
    const std::int32_t before = state_.length;
    for (int i = 0; i < times; ++i) {
        refused = !ApplyStep(state_, step) || refused;
    }
    if (refused) {
        SystemBeep();
    }
    if (state_.length != before) {
        shell_.ShowComparisonLength(state_.length);
    }
}

void AdjustmentPart::Confirm() {
    if (!taking_ || !shell_.TakesResponse()) {
        return;
    }
    const std::int64_t ms = shell_.ResponseMs();
    shell_.Record(AdjustmentResponse(start_, state_, ms), ms);
}

}  // namespace kestrin
