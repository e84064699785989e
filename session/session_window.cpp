/*
 * Hosts one page at a time: setup, then trials, then summary, each swapped in by SetPage. The
 * setup page's start callback calls StartSession and passes the run it gets to ShowTrials. The
 * window owns run_, and the trial page holds only a reference to it. The trial page's
 * PauseRequested and SessionFinished signals lead to Pause and ShowSummary. Pause and closeEvent
 * share AskToStop, and stopping_ lets the close() that Pause makes pass closeEvent without a
 * second question.
 */
#include "session/session_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <ctime>

#include "experiment/results_reader.h"
#include "save/file_save.h"
#include "session/display_note.h"
#include "session/session_messages.h"
#include "session/session_start.h"
#include "session/summary_chart.h"
#include "ui/colour_depth.h"
#include "ui/error_box.h"
#include "ui/window_font.h"
#include "ui/window_geometry.h"

namespace kestrin {

namespace {

// The method by the table's name for it, so that a new method is named with no edit here;
// magnitude estimation keeps the longer Japanese name its title has always had.
QString WindowTitle(Method method) {
    if (method == Method::Magnitude) {
        return QCoreApplication::translate("kestrin::SessionWindow",
                                           "Kestrin6 session: magnitude estimation");
    }
    return QCoreApplication::translate("kestrin::SessionWindow", "Kestrin6 session: %1")
        .arg(MethodName(method));
}

}  // namespace

SessionWindow::SessionWindow() {
    // This placeholder title stays until ShowSetup or ShowTrials names the method.
    setWindowTitle(WindowTitle(Method::Magnitude));
    setFont(WindowFont());
    QPalette background = palette();
    // The window is painted in the button colour; setAutoFillBackground makes Qt actually fill it.
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);
    resize(kClientSize);
    setMinimumSize(kClientSize);
}

void SessionWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a window manager no window is made active by itself: typing would reach the answer
    // box only under the pointer, and Escape, a shortcut of the active window, not at all.
    activateWindow();
}

// The old page is deleted later, not at once, because SetPage is often reached from inside that
// page's own signal (the start click, SessionFinished). page must not be null.
void SessionWindow::SetPage(QWidget* page) {
    if (page_ != nullptr) {
        page_->hide();
        page_->deleteLater();
    }
    page_ = page;
    page_->setGeometry(rect());
    page_->show();
}

void SessionWindow::ShowSetup(const SessionArguments& defaults) {
    setWindowTitle(WindowTitle(defaults.method));
    // Returns the error for the setup page to show. A cancelled resume question gives a null run
    // and an empty error, so the page stays and its message is cleared.
    const auto start = [this](const SessionArguments& values) {
        StartOutcome outcome = StartSession(values, this);
        if (!outcome.run) {
            return outcome.error;
        }
        ShowTrials(std::move(outcome.run), values.intervalMs, outcome.notice);
        return QString();
    };
    auto* setup =
        new SetupPage(defaults, QString::fromStdString(defaults.results.value_or("")), start, this);
    // The title names the method chosen, as it will during the trials.
    connect(setup->MethodChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo box lists the methods in kMethodSpecs order, so its index selects the spec.
        setWindowTitle(WindowTitle(kMethodSpecs[static_cast<std::size_t>(index)].method));
    });
    SetPage(setup);
}

void SessionWindow::ShowTrials(std::unique_ptr<SessionRun> run, int intervalMs,
                               const QString& notice) {
    // The trial page keeps a reference to *run_, so run_ must not be replaced while that page
    // lives.
    run_ = std::move(run);
    setWindowTitle(WindowTitle(run_->GetMethod()));
    auto* trials = new TrialPage(*run_, intervalMs, this);
    connect(trials, &TrialPage::PauseRequested, this, [this] { Pause(); });
    connect(trials, &TrialPage::SessionFinished, this, [this] { ShowSummary(); });
    SetPage(trials);
    // A resumed file with every trial answered goes straight to the summary, which replaces the
    // trial page just set.
    if (run_->Finished()) {
        ShowSummary();
        return;
    }
    // A failed note is only reported on standard error; the trials still go on.
    if (const int depth = ScreenColourDepth();
        !ShowsEveryColourExactly(depth) &&
        !NoteInexactDisplay(run_->ResultsPath(), run_->TrialNumber(), depth, std::time(nullptr))) {
        // EFCreateError takes errno, the reason, as it is made.
        const QString message = FileErrorMessage(EFCreateError(NotesPath(run_->ResultsPath())));
        std::fprintf(stderr, "kestrin-session: %s\n", message.toLocal8Bit().constData());
    }
    trials->ShowTrial();
    // An empty notice clears the message label.
    trials->Message->setText(notice);
}

bool SessionWindow::AskToStop() {
    QMessageBox box(QMessageBox::Question, tr("Paused"),
                    tr("The session is paused. Every answer given so far is saved."),
                    QMessageBox::NoButton, this);
    QPushButton* goOn = box.addButton(tr("Continue"), QMessageBox::AcceptRole);
    goOn->setObjectName(QStringLiteral("continue"));
    QPushButton* stop = box.addButton(tr("Stop"), QMessageBox::DestructiveRole);
    stop->setObjectName(QStringLiteral("stop"));
    // Continue is both the default and the Escape button, so only an explicit click on Stop ends
    // the session.
    box.setDefaultButton(goOn);
    box.setEscapeButton(goOn);
    box.exec();
    return box.clickedButton() == stop;
}

void SessionWindow::Pause() {
    if (TrialPage* trials = Trials()) {
        trials->HoldTrial();
    }
    if (AskToStop()) {
        // Set before close() so that closeEvent accepts without asking again.
        stopping_ = true;
        close();
        return;
    }
    if (TrialPage* trials = Trials()) {
        trials->RestartTrial();
    }
}

void SessionWindow::closeEvent(QCloseEvent* event) {
    // Closing goes through unasked after Stop was chosen, on the setup or summary page, with no
    // run, or once every trial is done.
    if (stopping_ || Trials() == nullptr || !run_ || run_->Finished()) {
        event->accept();
        return;
    }
    Trials()->HoldTrial();
    if (AskToStop()) {
        event->accept();
        return;
    }
    // The window stays open and the held trial starts again.
    event->ignore();
    Trials()->RestartTrial();
}

void SessionWindow::ShowSummary() {
    const std::string path = run_->ResultsPath();
    const std::string stem = ResultsStem(path);
    SessionSummary summary;
    try {
        // The summary is built from the file read back from disk, not from the run in memory.
        const ResultsFile file = ReadResultsFile(path);
        summary = Summarize(std::span(&file, 1));
        SaveSummaryFiles(summary, stem);
    } catch (const std::exception& error) {
        // On failure the summary page still appears, with an empty summary.
        ShowErrorBox(FileErrorMessage(error).toStdString());
    }
    const QString files = tr("Results: %1\nSummary: %2.summary.csv, %2.svg, %2.png")
                              .arg(QString::fromStdString(path), QString::fromStdString(stem));
    SetPage(new SummaryPage(summary, files, this));
    emit SummaryShown();
}

}  // namespace kestrin
