#include "experiment/session_run.h"

#include <utility>

#include "experiment/trial_order.h"
#include "stimulus/field_names.h"

namespace kestrin {

SessionRun::SessionRun(SessionPlan plan, SessionSettings settings, ResultsWriter writer,
                       std::size_t done, bool recordsPlannedTrials)
    : plan_(std::move(plan)),
      settings_(std::move(settings)),
      order_(TrialOrder(plan_.conditions.size(), settings_.repeats, settings_.seed)),
      writer_(std::move(writer)),
      done_(done),
      recordsPlannedTrials_(recordsPlannedTrials) {}

SessionRun SessionRun::Begin(SessionPlan plan, const SessionSettings& settings,
                             const std::string& folder, std::time_t start) {
    ResultsWriter writer = ResultsWriter::Create(folder, settings.participant, start);
    return SessionRun(std::move(plan), settings, std::move(writer), 0, true);
}

SessionRun SessionRun::Resume(SessionPlan plan, std::size_t repeats, const ResultsFile& file) {
    const TrialRecord& first = file.trials.front();
    SessionSettings settings{first.participant, repeats, first.seed};
    ResultsWriter writer = ResultsWriter::Reopen(file.path, file.keptBytes);
    // The file goes on naming its plan as it began, plain "builtin" included.
    plan.digest = first.plan;
    return SessionRun(std::move(plan), settings, std::move(writer), file.trials.size(),
                      file.columnCount == kResultsColumnCount);
}

void SessionRun::Record(const Answer& answer, std::int64_t rtMs, std::time_t now) {
    TrialRecord record;
    record.participant = settings_.participant;
    record.trial = done_ + 1;
    record.condition = order_[done_] + 1;
    record.values = AllFieldValues(DrawnParams(CurrentFields()));
    record.response = answer.text;
    record.responseValue = answer.value;
    record.rtMs = rtMs;
    record.time = IsoLocalTime(now);
    record.seed = settings_.seed;
    record.plan = plan_.digest;
    record.plannedTrials = recordsPlannedTrials_ ? order_.size() : 0;
    writer_.Append(record);
    ++done_;
}

}  // namespace kestrin
