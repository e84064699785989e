#include "session/trial_page.h"

#include <QShortcut>
#include <QWindow>
#include <ctime>

#include "session/session_messages.h"
#include "stimulus/stimulus_drawings.h"
#include "ui/display_round_trip.h"
#include "ui/error_box.h"
#include "ui/text_colour.h"
#include "ui/window_geometry.h"

namespace kestrin {
namespace {

constexpr int kInstructionTop = 424;
constexpr QRect kMessage(572, 468, 430, 19);
constexpr QRect kCount(444, 504, 120, 19);

}  // namespace

TrialPage::TrialPage(SessionRun& run, int intervalMs, QWidget* parent)
    : QWidget(parent), run_(run), intervalMs_(intervalMs) {
    TestPanel = new TImage(this);
    TestPanel->setGeometry(kTestPanelGeometry);
    ComparisonPanel = new TImage(this);
    ComparisonPanel->setGeometry(kComparisonPanelGeometry);

    Instruction = new QLabel(this);
    Message = new QLabel(this);
    // No default: a method of the table without its part here stops the build (-Wswitch).
    switch (run.GetMethod()) {
        case Method::Magnitude:
            response_ = new MagnitudePart(*this, *this);
            break;
        case Method::Adjustment:
            response_ = new AdjustmentPart(*this, *this);
            break;
        case Method::Constant:
        case Method::Staircase:
            response_ = new ForcedChoicePart(*this, *this, run.GetMethod());
            break;
    }
    Instruction->setText(response_->Instruction());
    Instruction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A line too long for the window (a method's keys, a larger font) goes on over a second one.
    const bool wraps =
        Instruction->fontMetrics().horizontalAdvance(Instruction->text()) > kClientSize.width();
    Instruction->setWordWrap(wraps);
    Instruction->setGeometry(0, kInstructionTop, kClientSize.width(),
                             Instruction->fontMetrics().height() * (wraps ? 2 : 1));
    SetTextColour(*Instruction, QPalette::WindowText, QColor(255, 0, 0));

    Message->setGeometry(kMessage);
    Count = new QLabel(this);
    Count->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Count->setGeometry(kCount);

    blankTimer_.setSingleShot(true);
    // The default coarse timer may fire 5 % early.
    blankTimer_.setTimerType(Qt::PreciseTimer);
    connect(&blankTimer_, &QTimer::timeout, this, [this] { EndBlank(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TrialPage::PauseRequested);
}

void TrialPage::ShowTrial() {
    blank_ = false;
    if (run_.Finished()) {
        return;
    }
    const TrialSetup setup = run_.CurrentTrial();
    DrawTestStimulus(TestPanel->Panel(), setup.fields);
    DrawComparison(setup.comparisonLength);
    Count->setText(QStringLiteral("%1 / %2").arg(run_.TrialNumber()).arg(run_.TrialCount()));
    response_->BeginTrial(setup);
    Present();
}

void TrialPage::HoldTrial() {
    paused_ = true;
    blankTimer_.stop();
}

void TrialPage::RestartTrial() {
    paused_ = false;
    Present();
    activateWindow();
    response_->TakeFocus();
}

void TrialPage::Present() {
    if (paused_ || run_.Finished()) {
        return;
    }
    unseen_ = !WindowExposed();
    // Nothing is typed for a figure that is not on the screen, so no keys pile up.
    response_->TakeInput(!blank_ && !unseen_);
    if (unseen_) {
        return;
    }
    PaintPanelsNow();
    if (blank_) {
        blankShown_.start();
        blankTimer_.start(intervalMs_);
    } else {
        clock_.start();
    }
}

void TrialPage::PaintPanelsNow() {
    // The panels paint every pixel themselves (Qt::WA_OpaquePaintEvent), so a repaint of the page
    // would leave them out: Qt repaints an opaque child only when the child itself is marked.
    // Both are marked, and the one repaint paints them into the window's buffer together and
    // flushes it to the screen.
    ComparisonPanel->update();
    TestPanel->repaint();
    WaitUntilDrawn();
}

bool TrialPage::WindowExposed() const {
    const QWindow* handle = window()->windowHandle();
    return handle != nullptr && handle->isExposed();
}

void TrialPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window's native side exists once it is shown; its expose events say when the screen
    // can show the panels.
    if (QWindow* handle = window()->windowHandle(); handle != nullptr && !watchingWindow_) {
        handle->installEventFilter(this);
        watchingWindow_ = true;
    }
}

bool TrialPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose) {
        return QWidget::eventFilter(watched, event);
    }
    // The window first paints what the event exposes; then the trial follows what the screen
    // can show, before any key typed after the exposure is taken.
    watched->event(event);
    FollowExposure();
    return true;
}

void TrialPage::FollowExposure() {
    if (!WindowExposed()) {
        unseen_ = true;
        response_->TakeInput(false);
        blankTimer_.stop();
    } else if (unseen_) {
        Present();
    }
}

bool TrialPage::TakesResponse() const {
    return !blank_ && !unseen_ && !paused_ && !run_.Finished();
}

void TrialPage::DrawComparison(std::int32_t length) {
    // The plan row's own length too is set, which draws the row as it is.
    FieldTexts shown = run_.CurrentFields();
    shown.SetComparisonLength(length);
    DrawComparisonStimulus(ComparisonPanel->Panel(), shown);
}

void TrialPage::ShowComparisonLength(std::int32_t length) {
    DrawComparison(length);
    ComparisonPanel->repaint();
    WaitUntilDrawn();
}

void TrialPage::Record(const Response& response, std::int64_t rtMs) {
    try {
        run_.Record(response, rtMs, std::time(nullptr));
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

void TrialPage::ShowBlank() {
    blank_ = true;
    TestPanel->Panel().Clear();
    ComparisonPanel->Panel().Clear();
    response_->Clear();
    response_->TakeInput(false);
    Present();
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
