#include "results_bindings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_errors.h"
#include "experiment/answer_text.h"
#include "experiment/method_table.h"
#include "experiment/participant_id.h"
#include "experiment/results_format.h"
#include "experiment/row_problem.h"
#include "experiment/session_arguments.h"
#include "experiment/session_run.h"
#include "seed_digits.h"
#include "stimulus/field_names.h"
#include "stimulus/quoted_text.h"

namespace kestrin::web {
namespace {

// Whether text is a local time as kestrin-session writes it: 2026-12-16T09:05:03+09:00.
bool IsIsoLocalTime(std::string_view text) {
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd+dd:dd";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const char c = text[i];
        const bool fits = kShape[i] == 'd'   ? (c >= '0' && c <= '9')
                          : kShape[i] == '+' ? (c == '+' || c == '-')
                                             : c == kShape[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

// Why kestrin-session would never write this record, or nothing: an ID its rule refuses, a
// trial, condition or count out of the session's range, a time not of its form, a plan cell that
// names no plan.
std::optional<std::string> UnwrittenRecord(const std::string& participant, double trial,
                                           double condition, double rtMs, const std::string& time,
                                           const std::string& plan, double plannedTrials) {
    if (CheckParticipantId(participant).problem != IdProblem::None) {
        return "participant: '" + QuotedText(participant) +
               "' is no ID the session accepts (see checkParticipant)";
    }
    if (!(plannedTrials >= 1 && plannedTrials <= static_cast<double>(kMaxTrials))) {
        return "plannedTrials: " + NumberText(plannedTrials) + " is not a whole number from 1 to " +
               std::to_string(kMaxTrials);
    }
    if (!(trial >= 1 && trial <= plannedTrials)) {
        return "trial: " + NumberText(trial) + " is not a whole number from 1 to plannedTrials (" +
               NumberText(plannedTrials) + ")";
    }
    if (!(condition >= 1 && condition <= plannedTrials)) {
        return "condition: " + NumberText(condition) +
               " is not a plan's data row from 1 to plannedTrials (" + NumberText(plannedTrials) +
               ")";
    }
    if (!(rtMs >= 0)) {
        return "rtMs: " + NumberText(rtMs) + " is not a whole number of milliseconds from 0 up";
    }
    if (!IsIsoLocalTime(time)) {
        return "time: '" + QuotedText(time) + "' is not a local time as 2026-12-16T09:05:03+09:00";
    }
    if (!IsPlanCell(plan)) {
        return "plan: '" + QuotedText(plan) +
               "' is neither a plan's SHA-256 (64 hexadecimal digits) nor builtinPlanName";
    }
    return std::nullopt;
}

// Why the session would never write this response with these cells of the method's columns, or
// nothing: a cell that is not of its column's type, a magnitude that is not the normalised text of
// an answer the session takes, a row the method's own rule refuses (as the results reader does:
// an adjustment whose lengths leave the panel, or whose response is not where its steps lead).
std::optional<std::string> UnwrittenResponse(const MethodSpec& spec, const std::string& response,
                                             const std::vector<std::string>& cells) {
    if (cells.size() != spec.columns.size()) {
        return "methodCells: " + std::to_string(cells.size()) + " cells for the " +
               std::to_string(spec.columns.size()) + " columns of " + std::string(spec.name);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const MethodColumn& column = spec.columns[i];
        if (!CellFits(column, cells[i])) {
            return std::string(column.name) + ": '" + QuotedText(cells[i]) + "' is no " +
                   (column.type == ColumnType::Integer ? "integer" : "cell of this column") +
                   " as the session writes it";
        }
    }
    if (spec.method == Method::Magnitude) {
        const std::optional<Answer> answer = ParseAnswer(response);
        if (!answer || answer->text != response) {
            return "response: '" + QuotedText(response) +
                   "' is not an answer as the session writes it (parseAnswer's text)";
        }
    }
    if (spec.rowProblem != nullptr) {
        if (const std::optional<RowProblem> problem = spec.rowProblem(response, cells)) {
            return std::string(problem->column) + ": " + problem->problem.English();
        }
    }
    return std::nullopt;
}

}  // namespace

using emscripten::val;

val HeaderLine(const std::string& method) {
    const MethodSpec* spec = FindMethod(method);
    if (spec == nullptr) {
        Fail(kOutOfRange, "the method '" + QuotedText(method) + "' is none of " + MethodList());
        return val::null();
    }
    return val(ResultsHeaderLine(spec->method));
}

// One results line; values holds the thirteen drawn values in the order of fieldNames, cells the
// method's cells in the table's order. The numbers are whole numbers already (kestrin6_api.js
// checks them).
val RecordLine(const std::string& participant, double trial, double condition, const val& values,
               const std::string& response, double rtMs, const std::string& time,
               const std::string& seed, const std::string& plan, double plannedTrials,
               const std::string& method, const val& cells) {
    const MethodSpec* spec = FindMethod(method);
    if (spec == nullptr) {
        Fail(kOutOfRange, "method: '" + QuotedText(method) + "' is none of " + MethodList());
        return val::null();
    }
    std::vector<std::string> methodCells(cells["length"].as<std::size_t>());
    for (std::size_t i = 0; i < methodCells.size(); ++i) {
        methodCells[i] = cells[i].as<std::string>();
    }
    std::optional<std::string> refusal =
        UnwrittenRecord(participant, trial, condition, rtMs, time, plan, plannedTrials);
    if (!refusal) {
        refusal = UnwrittenResponse(*spec, response, methodCells);
    }
    if (refusal) {
        Fail(kOutOfRange, *refusal);
        return val::null();
    }
    TrialRecord record;
    record.participant = participant;
    record.trial = static_cast<std::size_t>(trial);
    record.condition = static_cast<std::size_t>(condition);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        record.values[i] = values[i].as<std::int32_t>();
    }
    record.response = response;
    record.rtMs = static_cast<std::int64_t>(rtMs);
    record.time = time;
    const std::optional<std::uint64_t> seedValue = ReadSeed(seed);
    if (!seedValue) {
        SeedFailure(seed);
        return val::null();
    }
    record.seed = *seedValue;
    record.plan = plan;
    record.plannedTrials = static_cast<std::size_t>(plannedTrials);
    record.method = spec->method;
    record.methodCells = std::move(methodCells);
    return val(ResultsLine(record));
}

}  // namespace kestrin::web
