#pragma once

// Turns the values of a start (command line or setup page) into a running session: checks the
// participant ID, reads the plan with every cell checked, looks for an unfinished session of the
// same participant and plan in the results folder and offers to resume it (--resume says yes
// without asking, and a notice says when there is nothing to resume), or begins a new results
// file with the given or a freshly drawn seed. Escape on the question starts nothing.

#include <QString>
#include <QWidget>
#include <memory>

#include "experiment/session_arguments.h"
#include "experiment/session_run.h"

namespace kestrin {

// The exit status a start failure gives on the command line.
enum StartStatus { kStartedOk = 0, kFileFailure = 1, kBadPlan = 2, kBadUsage = 64 };

struct StartOutcome {
    std::unique_ptr<SessionRun> run;  // null when the start failed
    QString error;
    int status = kStartedOk;
    QString notice;          // to show before the first figure; empty when there is none
    bool cancelled = false;  // the resume question was escaped: no run, no error, no file
};

// The checks that need no window: the participant ID and the plan. run stays null; an empty
// error means both are good.
StartOutcome CheckStartValues(const SessionArguments& values);

// askParent hosts the resume question. Files that carry the participant's name but are no
// results file are reported on standard error and left as they are.
StartOutcome StartSession(const SessionArguments& values, QWidget* askParent);

// "Kestrin6" in the user's documents folder.
QString DefaultResultsFolder();

}  // namespace kestrin
