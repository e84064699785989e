#pragma once

// One trial after the other: the test and comparison panels where the main window has them, at
// one panel pixel per screen pixel and drawn by the engine exactly as kestrin-render draws them;
// below them the red instruction, the answer box (which holds the focus) and the count "3 / 32".
// Enter (main keyboard or keypad) takes a non-negative decimal number, writes it to the results
// file and blanks both panels for the interval before the next figure; anything else beeps and
// shows a short message beside the box, recording nothing. Escape asks for a pause.
//
// The interval is counted from the moment the blank is painted, on a precise timer, and is never
// cut short: a timer that fires early is set again for what remains. The answer's clock starts
// once the figure is painted. A pause holds the blank; going on runs it again in full.

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "session/core/session_run.h"
#include "ui/image_control.h"

namespace kestrin {

class TrialPage : public QWidget {
    Q_OBJECT

  public:
    TrialPage(SessionRun& run, int intervalMs, QWidget* parent);

    TImage* TestPanel = nullptr;
    TImage* ComparisonPanel = nullptr;
    QLabel* Instruction = nullptr;
    QLineEdit* AnswerBox = nullptr;
    QLabel* Message = nullptr;
    QLabel* Count = nullptr;

    // Draws the current trial's figures and starts its clock.
    void ShowTrial();
    // Before a pause: stops the blank's timer, so that no figure appears behind the dialog.
    void HoldTrial();
    // After a pause: the same figure, its clock started again, or the whole blank again; the
    // focus back in the box.
    void RestartTrial();
    bool IsBlank() const { return blank_; }

  signals:
    void PauseRequested();
    void SessionFinished();

  private:
    void TakeAnswer();
    void Refuse();
    void ShowBlank();
    void EndBlank();
    // Paints both panels now, so that what follows counts from what the screen shows.
    void PaintPanelsNow();

    SessionRun& run_;
    int intervalMs_;
    QTimer blankTimer_;
    QElapsedTimer blankShown_;
    QElapsedTimer clock_;
    bool blank_ = false;
};

}  // namespace kestrin
