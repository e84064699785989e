/*
 * Turns Left and Right presses on an unseen focus widget into forced-choice responses. This object
 * filters that widget's events, BeginTrial and TakeFocus give it the focus, and Answer records
 * through the shell only while TakeInput allows it.
 */
#include "session/forced_choice_part.h"

#include <QKeyEvent>
#include <QRect>

#include "experiment/forced_choice.h"
#include "session/session_messages.h"

namespace kestrin {
namespace {

// Where the answer box of magnitude estimation stands.
constexpr QRect kKeysArea(444, 464, 120, 27);

}  // namespace

ForcedChoicePart::ForcedChoicePart(TrialShell& shell, QWidget& page, Method method)
    : ResponsePart(&page), shell_(shell), method_(method) {
    Keys = new QWidget(&page);
    Keys->setObjectName(QStringLiteral("forcedChoiceKeys"));
    Keys->setGeometry(kKeysArea);
    Keys->setFocusPolicy(Qt::StrongFocus);
    Keys->installEventFilter(this);
}

QString ForcedChoicePart::Instruction() const {
    return MethodInstruction(method_);
}

void ForcedChoicePart::BeginTrial(const TrialSetup& /*setup*/) {
    Keys->setFocus(Qt::OtherFocusReason);
}

void ForcedChoicePart::TakeInput(bool taking) {
    taking_ = taking;
}

void ForcedChoicePart::Clear() {}

void ForcedChoicePart::TakeFocus() {
    Keys->setFocus(Qt::OtherFocusReason);
}

bool ForcedChoicePart::eventFilter(QObject* watched, QEvent* event) {
    // Other objects, other event types and other keys go to the base filter. An arrow press is
    // consumed even when it answers nothing.
    if (watched != Keys || event->type() != QEvent::KeyPress) {
        return ResponsePart::eventFilter(watched, event);
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right) {
        return ResponsePart::eventFilter(watched, event);
    }
    if (!key->isAutoRepeat()) {
        Answer(key->key() == Qt::Key_Right);
    }
    return true;
}

void ForcedChoicePart::Answer(bool longer) {
    // Both gates are needed: taking_ follows TakeInput, and the shell also refuses during the
    // blank or a pause.
    if (!taking_ || !shell_.TakesResponse()) {
        return;
    }
    shell_.Record(ForcedChoiceResponse(longer), shell_.ResponseMs());
}

}  // namespace kestrin
