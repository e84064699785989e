#pragma once

// The trial shell: one trial after the other, the test and comparison panels where the main
// window has them, at one panel pixel per screen pixel and drawn by the engine exactly as
// kestrin-render draws them; below them the red instruction, the method's response part
// (response_part.h), a message line and the count "3 / 32". A response taken is written to the
// results file and both panels are blanked for the interval before the next figure. Escape asks
// for a pause.
//
// The interval is counted from the moment the blank is on the screen, on a precise timer, and is
// never cut short: a timer that fires early is set again for what remains. The answer's clock
// starts once the figure is on the screen. A pause holds the blank; going on runs it again in
// full. A window that cannot show the panels (hidden, minimised) holds the trial the same way: no
// clock runs and no answer is taken until it is shown again, when the blank runs again in full or
// the figure's clock starts afresh. A window merely covered by another is not noticed.

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "experiment/session_run.h"
#include "session/adjustment_part.h"
#include "session/forced_choice_part.h"
#include "session/magnitude_part.h"
#include "session/response_part.h"
#include "ui/image_control.h"

namespace kestrin {

class TrialPage : public QWidget, private TrialShell {
    Q_OBJECT

  public:
    TrialPage(SessionRun& run, int intervalMs, QWidget* parent);

    TImage* TestPanel = nullptr;
    TImage* ComparisonPanel = nullptr;
    QLabel* Instruction = nullptr;
    QLabel* Message = nullptr;
    QLabel* Count = nullptr;

    // The method's response part; null for the other methods.
    MagnitudePart* Magnitude() const { return qobject_cast<MagnitudePart*>(response_); }
    AdjustmentPart* Adjustment() const { return qobject_cast<AdjustmentPart*>(response_); }
    ForcedChoicePart* ForcedChoice() const { return qobject_cast<ForcedChoicePart*>(response_); }

    // Draws the current trial's figures and starts its clock.
    void ShowTrial();
    // Before a pause: stops the blank's timer, so that no figure appears behind the dialog.
    void HoldTrial();
    // After a pause: the same figure, its clock started again, or the whole blank again; the
    // focus back in the response part.
    void RestartTrial();
    bool IsBlank() const { return blank_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    void PauseRequested();
    void SessionFinished();

  private:
    bool TakesResponse() const override;
    std::int64_t ResponseMs() const override { return clock_.elapsed(); }
    void Record(const Response& response, std::int64_t rtMs) override;
    void ShowComparisonLength(std::int32_t length) override;
    QLabel& MessageLine() override { return *Message; }

    // Draws the comparison panel of the trial shown now at length.
    void DrawComparison(std::int32_t length);
    void ShowBlank();
    void EndBlank();
    // Puts the panels on the screen and starts what counts from them, the blank's interval or the
    // answer's clock; when the window cannot show them, the trial waits until it can.
    void Present();
    // Paints both panels into the window and waits until the screen shows them.
    void PaintPanelsNow();
    bool WindowExposed() const;
    // Holds the trial while the window is not exposed and goes on once it is again.
    void FollowExposure();

    SessionRun& run_;
    int intervalMs_;
    ResponsePart* response_ = nullptr;
    QTimer blankTimer_;
    QElapsedTimer blankShown_;
    QElapsedTimer clock_;
    bool blank_ = false;
    bool paused_ = false;
    bool unseen_ = false;
    bool watchingWindow_ = false;
};

}  // namespace kestrin
