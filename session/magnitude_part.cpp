/*
 * Reads magnitude estimates from a right-aligned line edit. Return or keypad Enter calls
 * TakeAnswer, which parses the text and then either records a MagnitudeResponse through the shell
 * or calls Refuse to beep and explain. Any edit clears that message.
 */
#include "session/magnitude_part.h"

#include <QCoreApplication>
#include <QRect>

#include "ui/system_beep.h"

namespace kestrin {
namespace {

constexpr QRect kAnswerBox(444, 464, 120, 27);

}  // namespace

MagnitudePart::MagnitudePart(TrialShell& shell, QWidget& page)
    : ResponsePart(&page), shell_(shell) {
    AnswerBox = new QLineEdit(&page);
    AnswerBox->setGeometry(kAnswerBox);
    AnswerBox->setAlignment(Qt::AlignRight);
    // returnPressed comes for Return and for the keypad's Enter alike.
    connect(AnswerBox, &QLineEdit::returnPressed, this, [this] { TakeAnswer(); });
    // textEdited comes only from the observer's typing, not from the clear() calls below, so a
    // refusal's message goes as soon as the observer types again.
    connect(AnswerBox, &QLineEdit::textEdited, &shell_.MessageLine(), &QLabel::clear);
}

QString MagnitudePart::Instruction() const {
    return QCoreApplication::translate("kestrin::TrialPage",
                                       "Taking the length of the comparison stimulus as 100, "
                                       "estimate the length of the test stimulus as a number.");
}

void MagnitudePart::BeginTrial(const TrialSetup& /*setup*/) {
    AnswerBox->clear();
    AnswerBox->setFocus(Qt::OtherFocusReason);
}

void MagnitudePart::TakeInput(bool taking) {
    // Read-only keeps the box focusable and its text visible while no keys are taken.
    AnswerBox->setReadOnly(!taking);
}

void MagnitudePart::Clear() {
    AnswerBox->clear();
}

void MagnitudePart::TakeFocus() {
    AnswerBox->setFocus(Qt::OtherFocusReason);
}

void MagnitudePart::TakeAnswer() {
    if (!shell_.TakesResponse()) {
        return;
    }
    const std::optional<Answer> answer = ParseAnswer(AnswerBox->text().toStdString());
    if (!answer) {
        Refuse();
        return;
    }
    shell_.Record(MagnitudeResponse(*answer), shell_.ResponseMs());
}

void MagnitudePart::Refuse() {
    SystemBeep();
    shell_.MessageLine().setText(QCoreApplication::translate(
        "kestrin::TrialPage", "Please type a number, such as 120 or 95.5."));
    // Selecting the refused text lets the next keystroke replace it whole.
    AnswerBox->selectAll();
}

}  // namespace kestrin
