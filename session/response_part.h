#pragma once

// What one method adds to the trial page: the widgets below the panels, the keys the observer
// responds with, and the response they make. The page (trial_page.h) keeps everything a trial
// has whatever the method: the panels, the blank, the pause, the count and the clock; it tells
// the part when its figure is on the screen, so that keys are taken only then, and records what
// the part hands it.

#include <QLabel>
#include <QObject>
#include <QString>
#include <cstdint>

#include "experiment/session_run.h"

namespace kestrin {

// The page as a response part sees it.
class TrialShell {
  public:
    // Whether a response is taken now: the figure on the screen, no blank and no pause.
    virtual bool TakesResponse() const = 0;
    // Milliseconds since the figure came on the screen.
    virtual std::int64_t ResponseMs() const = 0;
    // Writes the response to the results file and goes on to the blank or the summary; after a
    // failed write (said in a box) the trial stays.
    virtual void Record(const Response& response, std::int64_t rtMs) = 0;
    // Draws the trial's comparison at length, as kestrin-render --comparison draws it with that
    // ComparisonLength, and returns once the screen shows it.
    virtual void ShowComparisonLength(std::int32_t length) = 0;
    // The line beside the part's widgets, for what a refused key means.
    virtual QLabel& MessageLine() = 0;

  protected:
    ~TrialShell() = default;
};

class ResponsePart : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // The red line under the panels, in the window's language.
    virtual QString Instruction() const = 0;
    // A new trial's figure is drawn (its comparison at setup.comparisonLength): the part starts
    // afresh and takes the focus.
    virtual void BeginTrial(const TrialSetup& setup) = 0;
    // Whether keys are taken: not while the figure is off the screen, so that none pile up for
    // the next response.
    virtual void TakeInput(bool taking) = 0;
    // The blank after a response: nothing of the last one stays.
    virtual void Clear() = 0;
    // The focus back after a pause.
    virtual void TakeFocus() = 0;
};

}  // namespace kestrin
