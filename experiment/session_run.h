#pragma once

// One running session without any window: the plan, the method, the trial order from the seed
// (and for adjustment the start lengths, adjustment.h), the results file and how far the
// observer has got. The trial window shows CurrentTrial(), takes a response and calls Record(),
// which is on the disk when it returns; a resumed run starts after the trials its file holds, in
// the same order, appending to the same file as it has its columns.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "experiment/answer_text.h"
#include "experiment/method_response.h"
#include "experiment/method_table.h"
#include "experiment/results_reader.h"
#include "experiment/results_writer.h"
#include "experiment/session_plan.h"

namespace kestrin {

// More trials than any observer can answer (about three weeks at two seconds a trial); a plan
// and repeats beyond it are refused before the trial order is drawn, which holds every trial.
inline constexpr std::size_t kMaxTrials = 1000000;

struct SessionSettings {
    std::string participant;
    std::size_t repeats = 2;
    std::uint64_t seed = 0;
    Method method = Method::Magnitude;
};

struct TrialSetup {
    const FieldTexts& fields;       // the plan row: what the ComparisonLength column records
    std::int32_t comparisonLength;  // what the comparison panel shows first: the row's, or the
                                    // adjustment's start length
};

class SessionRun {
  public:
    // A new session with a new results file in folder.
    static SessionRun Begin(SessionPlan plan, const SessionSettings& settings,
                            const std::string& folder, std::time_t start);
    // Goes on with an unfinished file (from ScanForResume): its participant, seed, plan cell and
    // method, settings' repeats.
    static SessionRun Resume(SessionPlan plan, std::size_t repeats, const ResultsFile& file);

    bool Finished() const { return done_ >= order_.size(); }
    // 1-based number of the trial shown now; TrialCount() + 1 once finished.
    std::size_t TrialNumber() const { return done_ + 1; }
    std::size_t TrialCount() const { return order_.size(); }
    // The fields of the trial shown now. Only while not finished.
    const FieldTexts& CurrentFields() const { return plan_.conditions[order_[done_]]; }
    // The plan row and the comparison's first length of the trial shown now. Only while not
    // finished.
    TrialSetup CurrentTrial() const;
    std::uint64_t Seed() const { return settings_.seed; }
    Method GetMethod() const { return settings_.method; }
    const std::string& ResultsPath() const { return writer_.Path(); }

    // Appends the response to the current trial to the results file (synced) and moves on;
    // throws EWriteError and stays at the trial when the write fails, and std::invalid_argument
    // for a response that is no row of the method (RowFits, method_table.h).
    void Record(const Response& response, std::int64_t rtMs, std::time_t now);

  private:
    SessionRun(SessionPlan plan, SessionSettings settings, ResultsWriter writer, std::size_t done,
               bool recordsPlannedTrials, bool recordsMethod);

    SessionPlan plan_;
    SessionSettings settings_;
    std::vector<std::size_t> order_;
    std::vector<std::int32_t> starts_;  // by trial: the comparison's first length
    ResultsWriter writer_;
    std::size_t done_;
    bool recordsPlannedTrials_;  // false when resuming a file without planned_trials
    bool recordsMethod_;         // false when resuming a file without method
};

}  // namespace kestrin
