/*
 * Takes magnitude estimates typed into a line edit under the panels. Enter runs TakeAnswer, which
 * parses the text with ParseAnswer and hands the Answer itself to the shell, or calls Refuse to
 * beep, show a message and select the text.
 */
#include "session/magnitude_response.h"

#include <QCoreApplication>
#include <QRect>

#include "ui/system_beep.h"

namespace kestrin {
namespace {

constexpr QRect kAnswerBox(444, 464, 120, 27);

}  // namespace

MagnitudeResponse::MagnitudeResponse(TrialShell& shell, QWidget& page)
    : TrialResponse(&page), shell_(shell) {
    AnswerBox = new QLineEdit(&page);
    AnswerBox->setGeometry(kAnswerBox);
    AnswerBox->setAlignment(Qt::AlignRight);
    // returnPressed comes for Return and for the keypad's Enter alike.
    connect(AnswerBox, &QLineEdit::returnPressed, this, [this] { TakeAnswer(); });
    // The message line empties on the observer's next edit; textEdited is not emitted for the
    // programmatic clear() calls below.
    connect(AnswerBox, &QLineEdit::textEdited, &shell_.MessageLine(), &QLabel::clear);
}

QString MagnitudeResponse::Instruction() const {
    return QCoreApplication::translate("kestrin::TrialPage",
                                       "Taking the length of the comparison stimulus as 100, "
                                       "estimate the length of the test stimulus as a number.");
}

void MagnitudeResponse::BeginTrial() {
    AnswerBox->clear();
    AnswerBox->setFocus(Qt::OtherFocusReason);
}

void MagnitudeResponse::TakeInput(bool taking) {
    AnswerBox->setReadOnly(!taking);
}

void MagnitudeResponse::Clear() {
    AnswerBox->clear();
}

void MagnitudeResponse::TakeFocus() {
    AnswerBox->setFocus(Qt::OtherFocusReason);
}

void MagnitudeResponse::TakeAnswer() {
    // Enter during the blank or a pause does nothing, and the typed text stays in the box.
    if (!shell_.TakesResponse()) {
        return;
    }
    const std::optional<Answer> answer = ParseAnswer(AnswerBox->text().toStdString());
    if (!answer) {
        Refuse();
        return;
    }
    shell_.Record(*answer, shell_.ResponseMs());
}

void MagnitudeResponse::Refuse() {
    SystemBeep();
    shell_.MessageLine().setText(QCoreApplication::translate(
        "kestrin::TrialPage", "Please type a number, such as 120 or 95.5."));
    // With the text selected, typing the next number replaces the refused one.
    AnswerBox->selectAll();
}

}  // namespace kestrin
