#pragma once

// One running session without any window: the plan, the method, the trial order from the seed
// (and for adjustment the start lengths, adjustment.h; for constant stimuli the order of
// ConstantStimuliOrder, constant_stimuli.h), the results file and how far the observer has got.
// The trial window shows CurrentTrial(), takes a response and calls Record(), which is on the
// disk when it returns; a resumed run starts after the trials its file holds, in the same order,
// appending to the same file as it has its columns.
//
// Staircases (staircase.h): the plan's rows are the conditions, each with two staircases on its
// ShaftLength; a row's ComparisonLength is not shown. The trials are not known ahead: the run
// holds a StaircaseRun, CurrentTrial() is its next trial, the ComparisonLength column records the
// length it showed, and Record() adds the cells staircase, reversal and step from its mark.
// TrialCount() (planned_trials) is the most trials the staircases may take, MaxTrialCount();
// the session is finished when every staircase has stopped, which may be sooner. repeats has no
// meaning for staircases and is ignored; settings.staircase gives their stop.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "experiment/answer_text.h"
#include "experiment/method_response.h"
#include "experiment/method_table.h"
#include "experiment/results_reader.h"
#include "experiment/results_writer.h"
#include "experiment/session_plan.h"
#include "experiment/staircase.h"

namespace kestrin {

// More trials than any observer can answer (about three weeks at two seconds a trial); a plan
// and repeats beyond it are refused before the trial order is drawn, which holds every trial.
inline constexpr std::size_t kMaxTrials = 1000000;

struct SessionSettings {
    std::string participant;
    std::size_t repeats = 2;
    std::uint64_t seed = 0;
    Method method = Method::Magnitude;
    StaircaseSettings staircase{};  // for Method::Staircase: the defaults, but its stop
};

struct TrialSetup {
    // The plan row: what the ComparisonLength column records, but for staircases, which record
    // the length they show.
    const FieldTexts& fields;
    std::int32_t comparisonLength;  // what the comparison panel shows first: the row's, the
                                    // adjustment's start length, or the staircase's length
};

class SessionRun {
  public:
    // A new session with a new results file in folder.
    static SessionRun Begin(SessionPlan plan, const SessionSettings& settings,
                            const std::string& folder, std::time_t start);
    // Goes on with an unfinished file (from ScanForResume): its participant, seed, plan cell and
    // method, settings' repeats; a staircase file with the staircases of staircase, where its rows
    // left them (throws EStaircaseRows for rows that are not the staircases' trials).
    static SessionRun Resume(SessionPlan plan, std::size_t repeats, const ResultsFile& file,
                             const StaircaseSettings& staircase = {});

    bool Finished() const;
    // 1-based number of the trial shown now; the trials answered + 1 once finished.
    std::size_t TrialNumber() const { return done_ + 1; }
    // The trials planned: conditions x repeats, for staircases MaxTrialCount().
    std::size_t TrialCount() const;
    // The fields of the trial shown now. Only while not finished.
    const FieldTexts& CurrentFields() const;
    // The plan row and the comparison's first length of the trial shown now. Only while not
    // finished.
    TrialSetup CurrentTrial() const;
    std::uint64_t Seed() const { return settings_.seed; }
    Method GetMethod() const { return settings_.method; }
    const std::string& ResultsPath() const { return writer_.Path(); }

    // The staircases as they stand; only for Method::Staircase.
    const StaircaseRun& Staircases() const { return *staircases_; }

    // Appends the response to the current trial to the results file (synced) and moves on;
    // throws EWriteError and stays at the trial when the write fails, std::invalid_argument for
    // a response without the method's cells (a staircase's response has none: they are the
    // run's) or one whose cells the reader would refuse.
    void Record(const Response& response, std::int64_t rtMs, std::time_t now);

  private:
    SessionRun(SessionPlan plan, SessionSettings settings, ResultsWriter writer, std::size_t done,
               bool recordsPlannedTrials, bool recordsMethod);

    SessionPlan plan_;
    SessionSettings settings_;
    std::vector<std::size_t> order_;    // by trial: the 0-based plan row (empty for staircases)
    std::vector<std::int32_t> starts_;  // by trial: the comparison's first length
    std::optional<StaircaseRun> staircases_;  // for Method::Staircase
    ResultsWriter writer_;
    std::size_t done_;
    bool recordsPlannedTrials_;  // false when resuming a file without planned_trials
    bool recordsMethod_;         // false when resuming a file without method
};

// The rows of a staircase file (Method::Staircase, as its reader checked them) for
// ResumeStaircases.
std::vector<StaircaseRow> StaircaseRows(const ResultsFile& file);

}  // namespace kestrin
