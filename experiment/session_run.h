#pragma once

// One running session without any window: the plan, the trial order from the seed, the results
// file and how far the observer has got. The trial window shows CurrentFields(), takes an answer
// and calls Record(), which is on the disk when it returns; a resumed run starts after the
// trials its file holds, in the same order, appending to the same file.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "experiment/answer_text.h"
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
};

class SessionRun {
  public:
    // A new session with a new results file in folder.
    static SessionRun Begin(SessionPlan plan, const SessionSettings& settings,
                            const std::string& folder, std::time_t start);
    // Goes on with an unfinished file (from ScanForResume): its participant, seed and plan cell,
    // settings' repeats.
    static SessionRun Resume(SessionPlan plan, std::size_t repeats, const ResultsFile& file);

    bool Finished() const { return done_ >= order_.size(); }
    // 1-based number of the trial shown now; TrialCount() + 1 once finished.
    std::size_t TrialNumber() const { return done_ + 1; }
    std::size_t TrialCount() const { return order_.size(); }
    // The fields of the trial shown now. Only while not finished.
    const FieldTexts& CurrentFields() const { return plan_.conditions[order_[done_]]; }
    std::uint64_t Seed() const { return settings_.seed; }
    const std::string& ResultsPath() const { return writer_.Path(); }

    // Appends the answer to the current trial to the results file (synced) and moves on; throws
    // EWriteError and stays at the trial when the write fails.
    void Record(const Answer& answer, std::int64_t rtMs, std::time_t now);

  private:
    SessionRun(SessionPlan plan, SessionSettings settings, ResultsWriter writer, std::size_t done,
               bool recordsPlannedTrials);

    SessionPlan plan_;
    SessionSettings settings_;
    std::vector<std::size_t> order_;
    ResultsWriter writer_;
    std::size_t done_;
    bool recordsPlannedTrials_;  // false when resuming a file without planned_trials
};

}  // namespace kestrin
