/*
 * Drives a session's trials without a window. Construction draws the trial order from the seed
 * (RowOrder), each trial's first comparison length (FirstLengths) and, for staircases, a
 * StaircaseRun over the plan rows' shaft lengths; Begin opens a new results file, Resume reopens
 * an unfinished one and carries on from its rows. Record builds a TrialRecord for the current
 * trial, checks it against the method's columns, appends it and only then advances done_ and the
 * staircases. order_ and starts_ are derived from plan_ and settings_, so those members must stay
 * declared before them.
 */
#include "experiment/session_run.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "experiment/adjustment.h"
#include "experiment/constant_stimuli.h"
#include "experiment/forced_choice.h"
#include "experiment/trial_order.h"
#include "stimulus/field_names.h"

namespace kestrin {
namespace {

// By trial, the 0-based plan row shown; none for staircases, whose trials follow the answers.
std::vector<std::size_t> RowOrder(const SessionPlan& plan, const SessionSettings& settings) {
    // Constant stimuli take rows from ConstantStimuliOrder over the grouped conditions; an empty
    // order for staircases because their next trial depends on the answers.
    switch (settings.method) {
        case Method::Staircase:
            return {};
        case Method::Constant: {
            std::vector<std::size_t> rows;
            for (const ConstantTrial& trial : ConstantStimuliOrder(
                     GroupConditions(plan.conditions), settings.repeats, settings.seed)) {
                rows.push_back(trial.row);
            }
            return rows;
        }
        case Method::Magnitude:
        case Method::Adjustment:
            break;
    }
    // Only magnitude and adjustment reach here, sharing one seeded TrialOrder.
    return TrialOrder(plan.conditions.size(), settings.repeats, settings.seed);
}

// The comparison's first length in every trial: the plan row's, or the adjustment's start.
std::vector<std::int32_t> FirstLengths(const SessionPlan& plan,
                                       const std::vector<std::size_t>& order,
                                       const SessionSettings& settings) {
    if (settings.method == Method::Adjustment) {
        // Start lengths come from the same seed, so a resumed run with the seed rebuilds the same
        // starts.
        return AdjustmentStarts(plan.conditions, order, settings.seed);
    }
    std::vector<std::int32_t> rows;
    // One length per plan row, then copied per trial by order: order {2, 0, 2} gives {rows[2],
    // rows[0], rows[2]}; an empty order gives no lengths.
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

std::vector<std::int32_t> ShaftLengths(const SessionPlan& plan) {
    std::vector<std::int32_t> lengths;
    for (const FieldTexts& row : plan.conditions) {
        lengths.push_back(FieldValue(DrawnParams(row), Field::ShaftLength));
    }
    return lengths;
}

std::optional<StaircaseRun> StaircasesOf(const SessionPlan& plan, const SessionSettings& settings) {
    if (settings.method != Method::Staircase) {
        return std::nullopt;
    }
    // Each plan row's ShaftLength becomes one staircase condition.
    return StaircaseRun(ShaftLengths(plan), settings.seed, settings.staircase);
}

bool IsInteger(const std::string& cell) {
    std::int64_t value = 0;
    // from_chars takes an optional leading minus but no plus or spaces; "12a" fails because end
    // stops before the text's end.
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return !cell.empty() && error == std::errc() && end == cell.data() + cell.size();
}

// Whether the reader would take the response and cells as a row of the method.
bool RowFits(const MethodSpec& spec, const std::string& response,
             const std::vector<std::string>& cells) {
    // Cells are checked position by position against the method's columns: integer columns must
    // parse whole, text columns must pass their valid check when one is set.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const MethodColumn& column = spec.columns[i];
        if ((column.type == ColumnType::Integer && !IsInteger(cells[i])) ||
            (column.type == ColumnType::Text && column.valid != nullptr &&
             !column.valid(cells[i]))) {
            return false;
        }
    }
    // A null rowProblem means the method has no rule across columns.
    return spec.rowProblem == nullptr || !spec.rowProblem(response, cells).has_value();
}

}  // namespace

SessionRun::SessionRun(SessionPlan plan, SessionSettings settings, ResultsWriter writer,
                       std::size_t done, bool recordsPlannedTrials, bool recordsMethod)
    : plan_(std::move(plan)),
      settings_(std::move(settings)),
      order_(RowOrder(plan_, settings_)),
      starts_(FirstLengths(plan_, order_, settings_)),
      staircases_(StaircasesOf(plan_, settings_)),
      writer_(std::move(writer)),
      done_(done),
      recordsPlannedTrials_(recordsPlannedTrials),
      recordsMethod_(recordsMethod) {}

SessionRun SessionRun::Begin(SessionPlan plan, const SessionSettings& settings,
                             const std::string& folder, std::time_t start) {
    ResultsWriter writer =
        ResultsWriter::Create(folder, settings.participant, start, settings.method);
    // A fresh file starts at trial 0 and records both planned_trials and method.
    return SessionRun(std::move(plan), settings, std::move(writer), 0, true, true);
}

SessionRun SessionRun::Resume(SessionPlan plan, std::size_t repeats, const ResultsFile& file,
                              const StaircaseSettings& staircase) {
    // Participant, seed, method and plan come from the file's first row, so the file must hold at
    // least one trial.
    const TrialRecord& first = file.trials.front();
    SessionSettings settings{first.participant, repeats, first.seed, first.method, staircase};
    // The staircases where the rows left them, checked before the file is touched.
    std::optional<StaircaseRun> staircases;
    if (first.method == Method::Staircase) {
        staircases =
            ResumeStaircases(ShaftLengths(plan), first.seed, staircase, StaircaseRows(file));
    }
    ResultsWriter writer = ResultsWriter::Reopen(file.path, file.keptBytes);
    // The file goes on naming its plan as it began, plain "builtin" included.
    plan.digest = first.plan;
    // done is the rows already in the file, so numbering goes on from there; a first row with
    // plannedTrials 0 means the file lacks that column and later rows keep writing 0.
    SessionRun run(std::move(plan), settings, std::move(writer), file.trials.size(),
                   first.plannedTrials != 0, file.methodRecorded);
    // Replaces the fresh staircases the constructor drew with those restored from the file's rows.
    run.staircases_ = std::move(staircases);
    return run;
}

bool SessionRun::Finished() const {
    // Staircases end by their own stops, possibly before MaxTrialCount(); other methods after
    // every trial of order_.
    return staircases_ ? staircases_->Finished() : done_ >= order_.size();
}

std::size_t SessionRun::TrialCount() const {
    return staircases_ ? staircases_->MaxTrialCount() : order_.size();
}

const FieldTexts& SessionRun::CurrentFields() const {
    // Outside staircases order_[done_] is only valid while not finished.
    return plan_.conditions[staircases_ ? staircases_->Next().condition : order_[done_]];
}

TrialSetup SessionRun::CurrentTrial() const {
    // at() checks done_ against the start lengths' count.
    return {CurrentFields(), staircases_ ? staircases_->Next().length : starts_.at(done_)};
}

void SessionRun::Record(const Response& response, std::int64_t rtMs, std::time_t now) {
    const MethodSpec& spec = SpecOf(settings_.method);
    // A staircase response must arrive with no cells because the run makes them itself from its
    // mark.
    const std::size_t cellsGiven = staircases_ ? 0 : spec.columns.size();
    if (response.methodCells.size() != cellsGiven) {
        throw std::invalid_argument("a response without the cells of its method");
    }
    TrialRecord record;
    record.participant = settings_.participant;
    record.trial = done_ + 1;
    record.values = AllFieldValues(DrawnParams(CurrentFields()));
    record.methodCells = response.methodCells;
    // The staircases move on only once the row is on the disk.
    std::optional<StaircaseRun> next = staircases_;
    if (next) {
        const StaircaseTrial shown = next->Next();
        record.condition = shown.condition + 1;
        // The row records the length actually shown, not the plan row's ComparisonLength.
        record.values[FieldIndex(Field::ComparisonLength)] = shown.length;
        // A response text of "1" counts as the answer longer.
        record.methodCells = StaircaseCells(shown, next->Answer(response.text == "1"));
    } else {
        record.condition = order_[done_] + 1;
    }
    if (!RowFits(spec, response.text, record.methodCells)) {
        throw std::invalid_argument("a response that is no row of its method");
    }
    record.response = response.text;
    record.responseValue = response.value;
    record.rtMs = rtMs;
    record.time = IsoLocalTime(now);
    record.seed = settings_.seed;
    record.plan = plan_.digest;
    // 0 keeps a resumed file without planned_trials consistent with its earlier rows.
    record.plannedTrials = recordsPlannedTrials_ ? TrialCount() : 0;
    record.method = settings_.method;
    record.methodRecorded = recordsMethod_;
    writer_.Append(record);
    // Advanced only after Append has returned.
    staircases_ = std::move(next);
    ++done_;
}

std::vector<StaircaseRow> StaircaseRows(const ResultsFile& file) {
    std::vector<StaircaseRow> rows;
    rows.reserve(file.trials.size());
    for (const TrialRecord& trial : file.trials) {
        StaircaseRow row;
        // Conditions are 1-based in the file and 0-based in the staircases; staircase, reversal
        // and step are read back from the method cells by name.
        row.trial.condition = trial.condition - 1;
        row.trial.staircase = static_cast<std::size_t>(MethodInteger(trial, "staircase"));
        row.trial.length = trial.values[FieldIndex(Field::ComparisonLength)];
        row.longer = trial.response == "1";
        row.mark.reversal = MethodInteger(trial, "reversal") == 1;
        row.mark.step = static_cast<std::int32_t>(MethodInteger(trial, "step"));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kestrin
