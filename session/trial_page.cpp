#include "trial_page.h"

#include <QShortcut>
#include <ctime>

#include "error_box.h"
#include "stimulus_drawings.h"
#include "system_beep.h"
#include "text_colour.h"
#include "window_geometry.h"

namespace kestrin {
namespace {

constexpr int kInstructionTop = 424;
constexpr QRect kAnswerBox(444, 464, 120, 27);
constexpr QRect kMessage(572, 468, 430, 19);
constexpr QRect kCount(444, 504, 120, 19);

}  // namespace

TrialPage::TrialPage(SessionRun& run, int intervalMs, QWidget* parent)
    : QWidget(parent), run_(run) {
    TestPanel = new TImage(this);
    TestPanel->setGeometry(kTestPanelGeometry);
    ComparisonPanel = new TImage(this);
    ComparisonPanel->setGeometry(kComparisonPanelGeometry);

    Instruction = new QLabel(tr("Taking the length of the comparison stimulus as 100, estimate "
                                "the length of the test stimulus as a number."),
                             this);
    Instruction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Instruction->setGeometry(0, kInstructionTop, kClientSize.width(),
                             Instruction->fontMetrics().height());
    SetTextColour(*Instruction, QPalette::WindowText, QColor(255, 0, 0));

    AnswerBox = new QLineEdit(this);
    AnswerBox->setGeometry(kAnswerBox);
    AnswerBox->setAlignment(Qt::AlignRight);
    Message = new QLabel(this);
    Message->setGeometry(kMessage);
    Count = new QLabel(this);
    Count->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Count->setGeometry(kCount);

    blankTimer_.setSingleShot(true);
    blankTimer_.setInterval(intervalMs);
    connect(&blankTimer_, &QTimer::timeout, this, [this] { ShowTrial(); });
    // returnPressed comes for Return and for the keypad's Enter alike.
    connect(AnswerBox, &QLineEdit::returnPressed, this, [this] { TakeAnswer(); });
    connect(AnswerBox, &QLineEdit::textEdited, Message, &QLabel::clear);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TrialPage::PauseRequested);
}

void TrialPage::ShowTrial() {
    blank_ = false;
    if (run_.Finished()) {
        return;
    }
    DrawTestStimulus(TestPanel->Panel(), run_.CurrentFields());
    DrawComparisonStimulus(ComparisonPanel->Panel(), run_.CurrentFields());
    TestPanel->update();
    ComparisonPanel->update();
    Count->setText(QStringLiteral("%1 / %2").arg(run_.TrialNumber()).arg(run_.TrialCount()));
    AnswerBox->clear();
    AnswerBox->setReadOnly(false);
    AnswerBox->setFocus(Qt::OtherFocusReason);
    clock_.start();
}

void TrialPage::RestartTrial() {
    if (!blank_) {
        clock_.start();
    }
    activateWindow();
    AnswerBox->setFocus(Qt::OtherFocusReason);
}

void TrialPage::TakeAnswer() {
    if (blank_ || run_.Finished()) {
        return;
    }
    const std::optional<Answer> answer = ParseAnswer(AnswerBox->text().toStdString());
    if (!answer) {
        Refuse();
        return;
    }
    const std::int64_t rtMs = clock_.elapsed();
    try {
        run_.Record(*answer, rtMs, std::time(nullptr));
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
        return;
    }
    Message->clear();
    if (run_.Finished()) {
        emit SessionFinished();
        return;
    }
    ShowBlank();
}

void TrialPage::Refuse() {
    SystemBeep();
    Message->setText(tr("Please type a number, such as 120 or 95.5."));
    AnswerBox->selectAll();
}

void TrialPage::ShowBlank() {
    blank_ = true;
    TestPanel->Panel().Clear();
    ComparisonPanel->Panel().Clear();
    TestPanel->update();
    ComparisonPanel->update();
    AnswerBox->clear();
    AnswerBox->setReadOnly(true);
    blankTimer_.start();
}

}  // namespace kestrin
