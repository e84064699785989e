/*
 * Checks a start's values and turns them into a running session or a failure with an exit status.
 * StartSession first runs ReadStartValues, which checks the participant ID, reads the plan and
 * bounds the trial count; CheckStartValues runs the same checks and discards the plan.
 * StartSession then scans the results folder for an unfinished session, and either resumes it,
 * asks the observer about it, or begins a new run with a seed. Every failure goes through Failed,
 * which sets only the error text and the status, so run stays null.
 */
#include "session/session_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <cstdio>
#include <ctime>
#include <new>
#include <random>

#include "experiment/participant_id.h"
#include "experiment/resume_scan.h"
#include "export/stimulus_plan.h"
#include "save/file_save.h"
#include "session/session_messages.h"

namespace kestrin {
namespace {

// Below 2^31, so that spreadsheets, JavaScript and Python all keep the seed exact.
std::uint64_t DrawSeed() {
    std::random_device device;
    // The upper bound is inclusive: (1 << 31) - 1 = 2147483647 is the largest seed that can be
    // drawn.
    return std::uniform_int_distribution<std::uint64_t>(0, (std::uint64_t{1} << 31U) - 1)(device);
}

enum class ResumeAnswer { Resume, StartNew, Cancel };

// Needs at least one trial in file, since front() supplies the participant shown. trialCount is
// the whole session's count, so the text reads, for example, "12 of 80 trials are answered".
ResumeAnswer AskToResume(const ResultsFile& file, std::size_t trialCount, QWidget* parent) {
    const QString question =
        QCoreApplication::translate(
            "SessionStart",
            "An unfinished session of %1 was found:\n%2\n%3 of %4 trials are answered.\n\n"
            "Continue this session?")
            .arg(QString::fromStdString(file.trials.front().participant),
                 QString::fromStdString(file.path))
            .arg(file.trials.size())
            .arg(trialCount);
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("SessionStart", "Resume"),
                    question, QMessageBox::NoButton, parent);
    QPushButton* resume = box.addButton(QCoreApplication::translate("SessionStart", "Continue it"),
                                        QMessageBox::AcceptRole);
    resume->setObjectName(QStringLiteral("resume"));
    box.addButton(QCoreApplication::translate("SessionStart", "Start a new session"),
                  QMessageBox::RejectRole)
        ->setObjectName(QStringLiteral("new"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    box.setDefaultButton(resume);
    // Escape clicks the cancel button, so clickedButton() then equals cancel.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == resume) {
        return ResumeAnswer::Resume;
    }
    // Any click that is neither resume nor cancel, which can only be the "new" button, counts as
    // starting anew.
    return box.clickedButton() == cancel ? ResumeAnswer::Cancel : ResumeAnswer::StartNew;
}

// run is left null and notice empty; only the error and the status tell the caller what failed.
StartOutcome Failed(int status, const QString& message) {
    StartOutcome outcome;
    outcome.error = message;
    outcome.status = status;
    return outcome;
}

// On success plan holds the plan read and the returned outcome is empty, with status kStartedOk
// and no error. A missing participant is checked as an empty ID. Only the three checks here run;
// nothing touches the results folder.
StartOutcome ReadStartValues(const SessionArguments& values, SessionPlan& plan) {
    const IdCheck check = CheckParticipantId(values.participant.value_or(""));
    if (check.problem != IdProblem::None) {
        return Failed(kBadUsage, ParticipantIdMessage(check));
    }
    try {
        // With no plan given, the built-in plan is used.
        plan = values.plan ? ReadSessionPlan(*values.plan) : BuiltinPlan();
    } catch (const std::runtime_error& error) {
        return Failed(kBadPlan, FileErrorMessage(error));
    } catch (const std::bad_alloc&) {
        return Failed(
            kBadPlan,
            QCoreApplication::translate("SessionStart", "%1: too large to read into memory")
                .arg(QString::fromStdString(values.plan.value_or(kBuiltinPlanName))));
    }
    // Compared by division: the product may not fit.
    if (values.method == Method::Staircase) {
        const std::size_t perCondition = kStaircasesPerCondition * values.staircase.maxTrials;
        // conditions × perCondition ≤ kMaxTrials holds exactly when conditions ≤ kMaxTrials /
        // perCondition under integer division. For example, with perCondition 100 and kMaxTrials
        // 10000, 100 conditions pass and 101 fail.
        if (plan.conditions.size() > kMaxTrials / perCondition) {
            return Failed(kBadPlan, QCoreApplication::translate(
                                        "SessionStart",
                                        "%1 conditions × %2 staircases × %3 trials make %4 "
                                        "trials, more than a session may have (%5)")
                                        .arg(plan.conditions.size())
                                        .arg(kStaircasesPerCondition)
                                        .arg(values.staircase.maxTrials)
                                        .arg(plan.conditions.size() * perCondition)
                                        .arg(kMaxTrials));
        }
        return {};
    }
    // Zero repeats skip this check, which also avoids dividing by zero.
    if (values.repeats != 0 && plan.conditions.size() > kMaxTrials / values.repeats) {
        return Failed(kBadPlan, QCoreApplication::translate(
                                    "SessionStart",
                                    "%1 conditions × %2 repeats make %3 trials, more than a "
                                    "session may have (%4)")
                                    .arg(plan.conditions.size())
                                    .arg(values.repeats)
                                    .arg(plan.conditions.size() * values.repeats)
                                    .arg(kMaxTrials));
    }
    return {};
}

}  // namespace

QString DefaultResultsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Kestrin6"));
}

// Uses a scratch plan that is thrown away, so the plan file is read but no session is set up.
StartOutcome CheckStartValues(const SessionArguments& values) {
    SessionPlan plan;
    return ReadStartValues(values, plan);
}

StartOutcome StartSession(const SessionArguments& values, QWidget* askParent) {
    const std::string participant = values.participant.value_or("");
    SessionPlan plan;
    // ReadStartValues fills plan only when it returns no error.
    if (StartOutcome checked = ReadStartValues(values, plan); !checked.error.isEmpty()) {
        return checked;
    }
    const std::string folder = values.results.value_or(DefaultResultsFolder().toStdString());
    // The seed is left at 0 here and is filled in only for a new session, further down; Resume is
    // never given this settings object.
    SessionSettings settings{participant, values.repeats, 0, values.method, values.staircase};
    // Used only in the resume question's text. The checks above have already held this product to
    // kMaxTrials.
    const std::size_t trialCount =
        values.method == Method::Staircase
            ? plan.conditions.size() * kStaircasesPerCondition * values.staircase.maxTrials
            : plan.conditions.size() * values.repeats;
    try {
        // ScanForResume and the run constructors below may throw runtime_error, which ends the
        // start with kFileFailure.
        const ResumeScan scan = ScanForResume(folder, plan, settings);
        for (const MessagePattern& report : scan.notResultsFiles) {
            std::fprintf(stderr, "kestrin-session: %s\n",
                         QCoreApplication::translate("SessionStart",
                                                     "left untouched, not a results file: %1")
                             .arg(TranslatedMessage(report))
                             .toLocal8Bit()
                             .constData());
        }
        // If no unfinished file exists, a new session starts. If --resume was given, the session
        // resumes without asking. Otherwise the observer is asked.
        const ResumeAnswer answer = !scan.unfinished ? ResumeAnswer::StartNew
                                    : values.resume
                                        ? ResumeAnswer::Resume
                                        : AskToResume(*scan.unfinished, trialCount, askParent);
        StartOutcome outcome;
        if (answer == ResumeAnswer::Cancel) {
            outcome.cancelled = true;
            return outcome;
        }
        if (answer == ResumeAnswer::Resume) {
            outcome.run = std::make_unique<SessionRun>(SessionRun::Resume(
                std::move(plan), values.repeats, *scan.unfinished, values.staircase));
            return outcome;
        }
        // Reaching this point with --resume set means there was nothing to resume.
        if (values.resume) {
            outcome.notice =
                QCoreApplication::translate(
                    "SessionStart", "No unfinished session of %1 to resume: a new one begins.")
                    .arg(QString::fromStdString(participant));
        }
        settings.seed = values.seed.value_or(DrawSeed());
        outcome.run = std::make_unique<SessionRun>(
            SessionRun::Begin(std::move(plan), settings, folder, std::time(nullptr)));
        return outcome;
    } catch (const std::runtime_error& error) {
        return Failed(kFileFailure, FileErrorMessage(error));
    }
}

}  // namespace kestrin
