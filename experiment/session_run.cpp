#include "experiment/session_run.h"

#include <stdexcept>
#include <utility>

#include "experiment/adjustment.h"
#include "experiment/trial_order.h"
#include "stimulus/field_names.h"

namespace kestrin {
namespace {

// The comparison's first length in every trial: the plan row's, or the adjustment's start.
std::vector<std::int32_t> FirstLengths(const SessionPlan& plan,
                                       const std::vector<std::size_t>& order,
                                       const SessionSettings& settings) {
    if (settings.method == Method::Adjustment) {
        return AdjustmentStarts(plan.conditions, order, settings.seed);
    }
    std::vector<std::int32_t> rows;
    for (const FieldTexts& condition : plan.conditions) {
        rows.push_back(FieldValue(DrawnParams(condition), Field::ComparisonLength));
    }
    std::vector<std::int32_t> lengths;
    lengths.reserve(order.size());
    for (const std::size_t condition : order) {
        lengths.push_back(rows[condition]);
    }
    return lengths;
}

}  // namespace

SessionRun::SessionRun(SessionPlan plan, SessionSettings settings, ResultsWriter writer,
                       std::size_t done, bool recordsPlannedTrials, bool recordsMethod)
    : plan_(std::move(plan)),
      settings_(std::move(settings)),
      order_(TrialOrder(plan_.conditions.size(), settings_.repeats, settings_.seed)),
      starts_(FirstLengths(plan_, order_, settings_)),
      writer_(std::move(writer)),
      done_(done),
      recordsPlannedTrials_(recordsPlannedTrials),
      recordsMethod_(recordsMethod) {}

SessionRun SessionRun::Begin(SessionPlan plan, const SessionSettings& settings,
                             const std::string& folder, std::time_t start) {
    ResultsWriter writer =
        ResultsWriter::Create(folder, settings.participant, start, settings.method);
    return SessionRun(std::move(plan), settings, std::move(writer), 0, true, true);
}

SessionRun SessionRun::Resume(SessionPlan plan, std::size_t repeats, const ResultsFile& file) {
    const TrialRecord& first = file.trials.front();
    SessionSettings settings{first.participant, repeats, first.seed, first.method};
    ResultsWriter writer = ResultsWriter::Reopen(file.path, file.keptBytes);
    // The file goes on naming its plan as it began, plain "builtin" included.
    plan.digest = first.plan;
    return SessionRun(std::move(plan), settings, std::move(writer), file.trials.size(),
                      first.plannedTrials != 0, file.methodRecorded);
}

TrialSetup SessionRun::CurrentTrial() const {
    return {CurrentFields(), starts_.at(done_)};
}

void SessionRun::Record(const Response& response, std::int64_t rtMs, std::time_t now) {
    // What the reader would refuse is never written.
    if (!RowFits(SpecOf(settings_.method), response.text, response.methodCells)) {
        throw std::invalid_argument("a response that is no row of its method");
    }
    TrialRecord record;
    record.participant = settings_.participant;
    record.trial = done_ + 1;
    record.condition = order_[done_] + 1;
    record.values = AllFieldValues(DrawnParams(CurrentFields()));
    record.response = response.text;
    record.responseValue = response.value;
    record.rtMs = rtMs;
    record.time = IsoLocalTime(now);
    record.seed = settings_.seed;
    record.plan = plan_.digest;
    record.plannedTrials = recordsPlannedTrials_ ? order_.size() : 0;
    record.method = settings_.method;
    record.methodRecorded = recordsMethod_;
    record.methodCells = response.methodCells;
    writer_.Append(record);
    ++done_;
}

}  // namespace kestrin
