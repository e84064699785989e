// A test program that runs kestrin-session's own main code and types into the real window as an
// observer would: at each trial it types the trial's number and Enter, then prints
// "answered N" once the answer is on the disk. It quits when the summary shows. The kill test
// kills it part-way; the README's screenshots are grabbed with it too.
//
//   session_driver [--grab-trial PNG] [--grab-summary PNG] -- <kestrin-session arguments>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "session/session_program.h"
#include "session/session_window.h"

using namespace kestrin;

namespace {

struct DriverOptions {
    QString grabTrial;
    QString grabSummary;
    std::vector<std::string> sessionArguments;
};

DriverOptions ReadOptions(int argc, char** argv) {
    DriverOptions options;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string name = argv[i];
        if (i + 1 < argc && name == "--grab-trial") {
            options.grabTrial = QString::fromLocal8Bit(argv[++i]);
        } else if (i + 1 < argc && name == "--grab-summary") {
            options.grabSummary = QString::fromLocal8Bit(argv[++i]);
        }
    }
    options.sessionArguments.assign(argv + std::min(i + 1, argc), argv + argc);
    return options;
}

// One step of the observer: answer the trial on show, or end once the summary is up.
void Step(SessionWindow& window, DriverOptions& options) {
    if (window.Summary() != nullptr) {
        if (!options.grabSummary.isEmpty()) {
            window.grab().save(options.grabSummary);
        }
        QApplication::quit();
        return;
    }
    TrialPage* trials = window.Trials();
    if (trials == nullptr || trials->IsBlank() || QApplication::activeModalWidget() != nullptr) {
        return;
    }
    if (!options.grabTrial.isEmpty()) {
        // Full-width digits, as an input method in Japanese mode commits them.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１１０"));
        QApplication::sendEvent(trials->Magnitude()->AnswerBox, &commit);
        window.grab().save(std::exchange(options.grabTrial, QString()));
        trials->Magnitude()->AnswerBox->clear();
    }
    const QString trial = trials->Count->text().section(QLatin1Char(' '), 0, 0);
    QTest::keyClicks(trials->Magnitude()->AnswerBox, trial);
    QTest::keyClick(trials->Magnitude()->AnswerBox, Qt::Key_Return);
    // A taken answer blanks the panels, or ends the session.
    if (trials->IsBlank() || window.Summary() != nullptr) {
        std::printf("answered %s\n", trial.toLatin1().constData());
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    DriverOptions options = ReadOptions(argc, argv);
    return SessionMain(options.sessionArguments, [&options](SessionWindow& window) {
        auto* observer = new QTimer(&window);
        QObject::connect(observer, &QTimer::timeout, &window,
                         [&window, &options] { Step(window, options); });
        observer->start(1);
    });
}
