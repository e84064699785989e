#pragma once

// The session's one window, with the client area of the main window (1008 x 698), its font and
// background, at least that size, so that every panel stays whole. It shows the setup page, then
// the trials, then the summary. Shown, it takes the keyboard, with or without a window manager.
// Escape during the trials and closing the window both ask whether to go on or to stop;
// stopping keeps every answer given, and the unfinished file can be resumed later. Trials on a
// display of fewer than 24 bits of colour are noted beside the results file (display_note.h).

#include <QWidget>
#include <memory>

#include "experiment/session_arguments.h"
#include "experiment/session_run.h"
#include "session/setup_page.h"
#include "session/summary_page.h"
#include "session/trial_page.h"

namespace kestrin {

class SessionWindow : public QWidget {
    Q_OBJECT

  public:
    SessionWindow();

    // The setup page; its start button begins (or resumes) the session it describes.
    void ShowSetup(const SessionArguments& defaults);
    // notice, when given, stands beside the answer box with the first figure.
    void ShowTrials(std::unique_ptr<SessionRun> run, int intervalMs, const QString& notice = {});

    // The page shown now, or null when another one is.
    SetupPage* Setup() const { return qobject_cast<SetupPage*>(page_); }
    TrialPage* Trials() const { return qobject_cast<TrialPage*>(page_); }
    SummaryPage* Summary() const { return qobject_cast<SummaryPage*>(page_); }

  signals:
    void SummaryShown();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The pause dialog; true when the observer chose to stop.
    bool AskToStop();
    void Pause();
    void ShowSummary();
    void SetPage(QWidget* page);

    std::unique_ptr<SessionRun> run_;
    QWidget* page_ = nullptr;
    bool stopping_ = false;
};

}  // namespace kestrin
