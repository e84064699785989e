#include "session/session_program.h"

#include <QApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "experiment/method_table.h"
#include "experiment/results_reader.h"
#include "session/session_language.h"
#include "session/session_messages.h"
#include "session/session_start.h"
#include "session/session_window.h"
#include "session/summary_chart.h"
#include "session/unscaled_display.h"
#include "ui/application_icon.h"
#include "ui/colour_depth.h"
#include "ui/window_font.h"

namespace kestrin {
namespace {

constexpr int kBadData = 65;
constexpr int kNoDisplay = 69;

// Qt sees only the program's name, so that none of its own options are taken from the command
// line.
char kProgramName[] = "kestrin-session";
int programArgc = 1;
char* programArgv[] = {kProgramName, nullptr};

void PrintError(const QString& message) {
    std::fprintf(stderr, "kestrin-session: %s\n", message.toLocal8Bit().constData());
}

// False, with errno set, when standard output does not take the text (a full disk, a closed
// pipe).
bool PrintOut(const QString& text) {
    errno = 0;
    return std::fputs(text.toLocal8Bit().constData(), stdout) >= 0 && std::fflush(stdout) == 0;
}

void PrintOutputError() {
    const int reason = errno;
    PrintError(QCoreApplication::translate("SessionProgram", "cannot write standard output: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(reason))));
}

// What is left out of a summary but does not stop it.
void PrintLeftOut(const std::vector<ResultsFile>& files,
                  const std::vector<SessionSummary>& summaries) {
    for (const ResultsFile& file : files) {
        if (file.tornLineDropped) {
            PrintError(QCoreApplication::translate(
                           "SessionProgram",
                           "%1: its last line, without a line feed (a write cut off), was left out")
                           .arg(QString::fromStdString(file.path)));
        }
    }
    for (const SessionSummary& summary : summaries) {
        for (const std::string& path : summary.leftOut) {
            PrintError(QCoreApplication::translate("SessionProgram", "%1: no answers, left out")
                           .arg(QString::fromStdString(path)));
        }
    }
}

// Standard output: one method's table as it is; tables of several methods one after the other,
// each after a line "# method NAME" and the tables apart by an empty line.
QString SummaryTables(const std::vector<SessionSummary>& summaries) {
    if (summaries.size() == 1) {
        return QString::fromStdString(SummaryCsv(summaries.front()));
    }
    std::string tables;
    for (const SessionSummary& summary : summaries) {
        if (!tables.empty()) {
            tables += '\n';
        }
        tables += "# method " + std::string(SpecOf(summary.method).name) + '\n';
        tables += SummaryCsv(summary);
    }
    return QString::fromStdString(tables);
}

// -o OUT.svg for one method; OUT_NAME.svg for each of several.
QString PicturePath(const std::string& output, const SessionSummary& summary, bool several) {
    QString path = QString::fromStdString(output);
    if (several) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        path.insert(
            dot, QLatin1Char('_') +
                     QString::fromUtf8(SpecOf(summary.method).name.data(),
                                       static_cast<qsizetype>(SpecOf(summary.method).name.size())));
    }
    return path;
}

// The table as standard output shows it: the summary CSV, whose figure kinds stay numbers so
// that scripts can read it.
int RunSummary(const SessionArguments& arguments) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    QApplication application(programArgc, programArgv);
    InstallWindowFont();
    InstallSessionLanguage(ChooseSessionLanguage(arguments.lang));
    std::vector<ResultsFile> files;
    std::vector<SessionSummary> summaries;
    try {
        for (const std::string& path : arguments.summaryFiles) {
            try {
                files.push_back(ReadResultsFile(path));
            } catch (const std::bad_alloc&) {
                // A file larger than the memory: said like any file that cannot be read.
                files.clear();
                PrintError(QCoreApplication::translate("SessionProgram",
                                                       "%1: too large to read into memory")
                               .arg(QString::fromStdString(path)));
                return kBadData;
            }
        }
        summaries = SummarizeByMethod(files, {.poolSessions = arguments.poolSessions});
    } catch (const std::runtime_error& error) {
        PrintError(FileErrorMessage(error));
        return kBadData;
    }
    PrintLeftOut(files, summaries);
    if (!PrintOut(SummaryTables(summaries))) {
        PrintOutputError();
        return kFileFailure;
    }
    try {
        if (arguments.summaryOutput) {
            for (const SessionSummary& summary : summaries) {
                SaveSummaryPicture(
                    summary, PicturePath(*arguments.summaryOutput, summary, summaries.size() > 1));
            }
        } else if (files.size() == 1) {
            SaveSummaryFiles(summaries.front(), ResultsStem(files.front().path));
        }
    } catch (const std::runtime_error& error) {
        PrintError(FileErrorMessage(error));
        return kFileFailure;
    }
    return 0;
}

// Qt ends the program when no platform can be opened; the handler says why in the session's words
// and exits with the status the manual page lists, instead of Qt's abort.
QByteArray noDisplayLine;
QtMessageHandler qtMessageHandler = nullptr;

void ExitWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplayLine.constData(), stderr);
        std::_Exit(kNoDisplay);
    }
    qtMessageHandler(type, context, text);
}

int RunWindow(SessionArguments arguments, const std::function<void(SessionWindow&)>& started) {
    {
        // Refused before any window is made, so that a bad start needs no display.
        QCoreApplication checking(programArgc, programArgv);
        InstallSessionLanguage(ChooseSessionLanguage(arguments.lang));
        if (arguments.participant) {
            const StartOutcome checked = CheckStartValues(arguments);
            if (!checked.error.isEmpty()) {
                PrintError(checked.error);
                return checked.status;
            }
        }
        noDisplayLine =
            (QStringLiteral("kestrin-session: ") + DisplayNeededMessage() + QLatin1Char('\n'))
                .toLocal8Bit();
    }
    ConfigureUnscaledDisplay();
    qtMessageHandler = qInstallMessageHandler(ExitWithoutDisplay);
    QApplication application(programArgc, programArgv);
    qInstallMessageHandler(qtMessageHandler);
    QApplication::setWindowIcon(ApplicationIcon());
    InstallWindowFont();
    InstallSessionLanguage(ChooseSessionLanguage(arguments.lang));
    if (!arguments.results) {
        arguments.results = DefaultResultsFolder().toStdString();
    }
    // Before any window, so that no figure is timed behind the box.
    if (const int depth = ScreenColourDepth(); !ShowsEveryColourExactly(depth)) {
        const QString message = InexactColourMessage(depth);
        PrintError(message);
        // A sentence of its own in the box, after the program's name on standard error.
        ShowStartWarning(message.left(1).toUpper() + message.mid(1));
    }
    SessionWindow window;
    if (arguments.participant) {
        StartOutcome outcome = StartSession(arguments, &window);
        if (outcome.cancelled) {
            window.ShowSetup(arguments);
        } else if (!outcome.run) {
            PrintError(outcome.error);
            return outcome.status;
        } else {
            if (!outcome.notice.isEmpty()) {
                PrintError(outcome.notice);
            }
            window.ShowTrials(std::move(outcome.run), arguments.intervalMs, outcome.notice);
        }
    } else {
        window.ShowSetup(arguments);
    }
    window.show();
    if (started) {
        started(window);
    }
    return QApplication::exec();
}

}  // namespace

int SessionMain(const std::vector<std::string>& arguments,
                const std::function<void(SessionWindow&)>& started) {
    SessionArguments parsed;
    try {
        parsed = ParseSessionArguments(arguments);
    } catch (const EUsageError& error) {
        QCoreApplication application(programArgc, programArgv);
        InstallSessionLanguage(ChooseSessionLanguage(RequestedLanguage(arguments)));
        PrintError(TranslatedMessage(error.Message()));
        std::fprintf(stderr, "%s\n", TryHelpLine().toLocal8Bit().constData());
        return kBadUsage;
    }
    if (parsed.help || parsed.version) {
        QCoreApplication application(programArgc, programArgv);
        InstallSessionLanguage(ChooseSessionLanguage(parsed.lang));
        if (!PrintOut(parsed.help ? SessionUsage()
                                  : QStringLiteral("kestrin-session %1\n").arg(KESTRIN_VERSION))) {
            PrintOutputError();
            return kFileFailure;
        }
        return 0;
    }
    if (parsed.summary) {
        return RunSummary(parsed);
    }
    return RunWindow(std::move(parsed), started);
}

}  // namespace kestrin
