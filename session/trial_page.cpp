#include "session/trial_page.h"

#include <QShortcut>
#include <ctime>

#include "session/session_messages.h"
#include "stimulus/stimulus_drawings.h"
#include "ui/error_box.h"
#include "ui/system_beep.h"
#include "ui/text_colour.h"
#include "ui/window_geometry.h"

namespace kestrin {
namespace {

constexpr int kInstructionTop = 424;
constexpr QRect kAnswerBox(444, 464, 120, 27);
constexpr QRect kMessage(572, 468, 430, 19);
constexpr QRect kCount(444, 504, 120, 19);

}  // namespace

TrialPage::TrialPage(SessionRun& run, int intervalMs, QWidget* parent)
    : QWidget(parent), run_(run), intervalMs_(intervalMs) {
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
    // The default coarse timer may fire 5 % early.
    blankTimer_.setTimerType(Qt::PreciseTimer);
    connect(&blankTimer_, &QTimer::timeout, this, [this] { EndBlank(); });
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
    Count->setText(QStringLiteral("%1 / %2").arg(run_.TrialNumber()).arg(run_.TrialCount()));
    AnswerBox->clear();
    AnswerBox->setReadOnly(false);
    AnswerBox->setFocus(Qt::OtherFocusReason);
    PaintPanelsNow();
    clock_.start();
}

void TrialPage::HoldTrial() {
    blankTimer_.stop();
}

void TrialPage::RestartTrial() {
    if (blank_) {
        ShowBlank();
    } else {
        clock_.start();
    }
    activateWindow();
    AnswerBox->setFocus(Qt::OtherFocusReason);
}

void TrialPage::PaintPanelsNow() {
    repaint(TestPanel->geometry().united(ComparisonPanel->geometry()));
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
        ShowErrorBox(FileErrorMessage(error).toStdString());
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
    AnswerBox->clear();
    AnswerBox->setReadOnly(true);
    PaintPanelsNow();
    blankShown_.start();
    blankTimer_.start(intervalMs_);
}

void TrialPage::EndBlank() {
    const qint64 remainingMs = intervalMs_ - blankShown_.elapsed();
    if (remainingMs > 0) {
        blankTimer_.start(static_cast<int>(remainingMs));
        return;
    }
    ShowTrial();
}

}  // namespace kestrin
