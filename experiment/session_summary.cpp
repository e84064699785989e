/*
 * Turns parsed results files into per-condition summaries and their CSV text. SummaryOf keeps the
 * files that hold answers, refuses mixed methods, mixed plans, two copies of one session and,
 * unless sessions are pooled, two sessions of one participant, then gathers answers by condition:
 * methods without summarize go to ForcedChoiceConditions, the rest to ValueConditions.
 * SummarizeByMethod splits the files by method and summarises each group apart. SummaryHeader,
 * SummaryValues and SummaryCsv lay a summary out as condition, the fields that vary, a count and
 * the method's statistics, with SummaryNumber formatting the numbers.
 */
#include "experiment/session_summary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <type_traits>
#include <variant>

#include "experiment/forced_choice_summary.h"
#include "experiment/session_plan.h"
#include "export/csv_table.h"
#include "export/decimal_text.h"

namespace kestrin {
namespace {

// NaN marks a value with no meaning; SummaryNumber writes it as an empty cell.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The files given that hold answers; throws ENoAnswers when none does.
std::vector<const ResultsFile*> Answered(const std::vector<const ResultsFile*>& files,
                                         std::vector<std::string>& leftOut) {
    // Empty files are only noted in leftOut; the throw comes only when every file is empty, naming
    // them joined by ", ".
    std::vector<const ResultsFile*> answered;
    for (const ResultsFile* file : files) {
        if (file->trials.empty()) {
            leftOut.push_back(file->path);
        } else {
            answered.push_back(file);
        }
    }
    if (answered.empty()) {
        std::string names;
        for (const std::string& path : leftOut) {
            names += (names.empty() ? "" : ", ") + path;
        }
        throw ENoAnswers(MessagePattern(
            Translatable("SessionSummary", "no answers to summarise in %1"), {names}));
    }
    return answered;
}

void CheckOnePlan(const std::vector<const ResultsFile*>& files) {
    const ResultsFile& first = *files.front();
    // Each file is compared with the first through PlanIdentity, so plain "builtin" and
    // kPlainBuiltinIdentity count as one plan.
    for (const ResultsFile* file : files) {
        if (PlanIdentity(file->trials.front().plan) != PlanIdentity(first.trials.front().plan)) {
            throw EMixedPlans(MessagePattern(
                Translatable("SessionSummary",
                             "different plans cannot be pooled: %1 (plan %2) and %3 (plan %4)"),
                {first.path, first.trials.front().plan, file->path, file->trials.front().plan}));
        }
    }
}

void CheckOneMethod(const std::vector<const ResultsFile*>& files) {
    const ResultsFile& first = *files.front();
    for (const ResultsFile* file : files) {
        if (file->method != first.method) {
            throw EMixedMethods(MessagePattern(
                Translatable("SessionSummary",
                             "different methods are summarised apart: %1 (%2) and %3 (%4)"),
                {first.path, std::string(SpecOf(first.method).name), file->path,
                 std::string(SpecOf(file->method).name)}));
        }
    }
}

bool SameAnswer(const TrialRecord& a, const TrialRecord& b) {
    // Only condition, response, reaction time and time stamp are compared.
    return a.condition == b.condition && a.response == b.response && a.rtMs == b.rtMs &&
           a.time == b.time;
}

// A copy of a session, whole or taken before its end, has the rows of the other's start.
bool SameSession(const ResultsFile& a, const ResultsFile& b) {
    const TrialRecord& first = a.trials.front();
    const TrialRecord& other = b.trials.front();
    const std::size_t common = std::min(a.trials.size(), b.trials.size());
    // Matching participant and seed, and every row of the shorter file equal to the longer's row
    // at the same place: a 40-row copy of a 100-row file counts as the same session.
    return first.participant == other.participant && first.seed == other.seed &&
           std::equal(a.trials.begin(), a.trials.begin() + static_cast<std::ptrdiff_t>(common),
                      b.trials.begin(), SameAnswer);
}

void CheckSessions(const std::vector<const ResultsFile*>& files, const SummaryOptions& options) {
    // Each pair is checked once (j < i); the same-session test comes first so a copy is reported
    // as such rather than as a second session of the participant.
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const ResultsFile& earlier = *files[j];
            const ResultsFile& later = *files[i];
            const TrialRecord& first = earlier.trials.front();
            if (SameSession(earlier, later)) {
                throw ESameSession(MessagePattern(
                    Translatable("SessionSummary",
                                 "%1 and %2 hold the same session (participant %3, seed %4)"),
                    {earlier.path, later.path, first.participant, std::to_string(first.seed)}));
            }
            if (!options.poolSessions && first.participant == later.trials.front().participant) {
                throw ESameParticipant(MessagePattern(
                    Translatable("SessionSummary", "%1 and %2 are two sessions of participant %3"),
                    {earlier.path, later.path, first.participant}));
            }
        }
    }
}

double Veridical(const std::array<std::int32_t, kFieldCount>& values) {
    const std::int32_t comparison = values[FieldIndex(Field::ComparisonLength)];
    // A zero comparison length gives NaN instead of a division by zero.
    if (comparison == 0) {
        return kNaN;
    }
    // Example: shaft 200 and comparison 250 give 100 × 200 / 250 = 80.
    return 100.0 * values[FieldIndex(Field::ShaftLength)] / comparison;
}

std::vector<Field> ShownFields(const std::vector<ConditionSummary>& conditions) {
    // Figure kind and fin angle are always shown; another field only when some condition differs
    // from the first, so a ShaftLength common to all is left out. conditions must not be empty.
    std::vector<Field> shown{Field::FigureKind, Field::FinAngle};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        if (field == Field::FigureKind || field == Field::FinAngle) {
            continue;
        }
        for (const ConditionSummary& condition : conditions) {
            if (condition.values[i] != conditions.front().values[i]) {
                shown.push_back(field);
                break;
            }
        }
    }
    return shown;
}

// The conditions of a method whose summary describes the response values (summarize).
std::vector<ConditionSummary> ValueConditions(const std::vector<const ResultsFile*>& files,
                                              const MethodSpec& spec, bool pooled) {
    // condition -> participant -> answers
    std::map<std::size_t, std::map<std::string, std::vector<double>>> answers;
    std::map<std::size_t, std::array<std::int32_t, kFieldCount>> values;
    for (const ResultsFile* file : files) {
        for (const TrialRecord& trial : file->trials) {
            answers[trial.condition][trial.participant].push_back(trial.responseValue);
            // A condition's field values are those of the last row read for it.
            values[trial.condition] = trial.values;
        }
    }
    std::vector<ConditionSummary> conditions;
    for (const auto& [condition, byParticipant] : answers) {
        const FieldValues& fields = values[condition];
        std::vector<double> sample;
        for (const auto& [participant, given] : byParticipant) {
            // Pooled, each participant adds one number, the first statistic of summarize over
            // their answers; otherwise every answer enters the sample: two participants with 4 and
            // 6 answers give 2 values pooled, 10 not.
            if (pooled) {
                sample.push_back(spec.summarize(given, fields).front());
            } else {
                sample.insert(sample.end(), given.begin(), given.end());
            }
        }
        // The map yields conditions in increasing condition number.
        conditions.push_back({condition, fields, Describe(sample), Veridical(fields),
                              spec.summarize(sample, fields)});
    }
    return conditions;
}

SessionSummary SummaryOf(const std::vector<const ResultsFile*>& files,
                         const SummaryOptions& options) {
    SessionSummary summary;
    const std::vector<const ResultsFile*> answered = Answered(files, summary.leftOut);
    CheckOneMethod(answered);
    summary.method = answered.front()->method;
    const MethodSpec& spec = SpecOf(summary.method);
    CheckOnePlan(answered);
    CheckSessions(answered, options);
    std::set<std::string> participants;
    for (const ResultsFile* file : answered) {
        participants.insert(file->trials.front().participant);
        // The plan is taken from the last file's last row.
        summary.plan = file->trials.back().plan;
    }
    summary.participantCount = participants.size();
    // Pooled needs more than one participant; with poolSessions and a single participant the
    // summary is not pooled.
    summary.pooled = participants.size() > 1;
    summary.conditions = spec.summarize == nullptr
                             ? ForcedChoiceConditions(answered, summary.pooled)
                             : ValueConditions(answered, spec, summary.pooled);
    // ShownFields reads the first condition, so it is skipped when there are none.
    if (!summary.conditions.empty()) {
        summary.shown = ShownFields(summary.conditions);
    }
    return summary;
}

std::vector<const ResultsFile*> Pointers(std::span<const ResultsFile> files) {
    // The pointers are valid only while the span's files live.
    std::vector<const ResultsFile*> pointers;
    for (const ResultsFile& file : files) {
        pointers.push_back(&file);
    }
    return pointers;
}

}  // namespace

SessionSummary Summarize(std::span<const ResultsFile> files, const SummaryOptions& options) {
    return SummaryOf(Pointers(files), options);
}

std::vector<SessionSummary> SummarizeByMethod(std::span<const ResultsFile> files,
                                              const SummaryOptions& options) {
    // One group per entry of kMethodSpecs, indexed by the method's enum value.
    std::array<std::vector<const ResultsFile*>, kMethodSpecs.size()> byMethod;
    for (const ResultsFile& file : files) {
        byMethod[static_cast<std::size_t>(file.method)].push_back(&file);
    }
    std::vector<const std::vector<const ResultsFile*>*> answered;
    std::vector<std::string> unanswered;  // files of a method without any answer
    for (const std::vector<const ResultsFile*>& group : byMethod) {
        // A group with any answered file is summarised and its empty files go to its own leftOut
        // through Answered; paths of wholly empty groups are gathered for the first summary.
        if (std::any_of(group.begin(), group.end(),
                        [](const ResultsFile* file) { return !file->trials.empty(); })) {
            answered.push_back(&group);
        } else {
            for (const ResultsFile* file : group) {
                unanswered.push_back(file->path);
            }
        }
    }
    if (answered.empty()) {
        // Refused as Summarize refuses it, naming every file.
        return {SummaryOf(Pointers(files), options)};
    }
    std::vector<SessionSummary> summaries;
    for (const std::vector<const ResultsFile*>* group : answered) {
        summaries.push_back(SummaryOf(*group, options));
    }
    // The first summary, in method order, carries the paths of methods that had no answers.
    std::vector<std::string>& leftOut = summaries.front().leftOut;
    leftOut.insert(leftOut.end(), unanswered.begin(), unanswered.end());
    return summaries;
}

std::string SummaryNumber(double value) {
    if (std::isnan(value)) {
        return {};
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Fixed with four decimals needs up to 309 digits before the point.
    char text[400];
    // First rounded to four decimals as text and read back: 2.34567 becomes 2.3457.
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
    double rounded = 0;
    ReadDecimal(std::string_view(text, static_cast<std::size_t>(end - text)), rounded);
    // Anything that rounds to zero, -0.00001 included, is written "0" rather than "-0".
    if (rounded == 0) {
        return "0";
    }
    // Then the shortest text that reads back the same: 80.0 prints "80", 2.3457 prints "2.3457";
    // from 1e15 up it switches to scientific, giving "1e+15".
    const auto format =
        std::abs(rounded) < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
    end = std::to_chars(text, text + sizeof text, rounded, format).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

std::vector<std::string> SummaryHeader(const SessionSummary& summary) {
    std::vector<std::string> header{"condition"};
    for (const Field field : summary.shown) {
        header.emplace_back(FieldName(field));
    }
    // The same count column; pooled it is headed participants.
    header.emplace_back(summary.pooled ? "participants" : "n");
    for (const SummaryColumn& column : SpecOf(summary.method).summaryColumns) {
        header.emplace_back(column.name);
    }
    return header;
}

std::vector<SummaryValue> SummaryValues(const SessionSummary& summary,
                                        const ConditionSummary& condition) {
    // The order here must match SummaryHeader's: condition, the shown fields, the count, then the
    // statistics.
    std::vector<SummaryValue> values{std::uint64_t{condition.condition}};
    for (const Field field : summary.shown) {
        values.emplace_back(std::int64_t{condition.values[FieldIndex(field)]});
    }
    values.emplace_back(std::uint64_t{condition.moments.n});
    for (const double statistic : condition.statistics) {
        values.emplace_back(statistic);
    }
    return values;
}

std::string SummaryCsv(const SessionSummary& summary) {
    std::string csv = CsvLine(SummaryHeader(summary));
    for (const ConditionSummary& condition : summary.conditions) {
        std::vector<std::string> cells;
        for (const SummaryValue& value : SummaryValues(summary, condition)) {
            cells.push_back(std::visit(
                [](const auto& held) {
                    // Doubles go through SummaryNumber, integer cells through std::to_string.
                    if constexpr (std::is_same_v<std::decay_t<decltype(held)>, double>) {
                        return SummaryNumber(held);
                    } else {
                        return std::to_string(held);
                    }
                },
                value));
        }
        csv += CsvLine(cells);
    }
    return csv;
}

}  // namespace kestrin
