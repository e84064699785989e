#include "experiment/session_summary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "experiment/session_plan.h"
#include "export/csv_table.h"
#include "export/decimal_text.h"

namespace kestrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The files given that hold answers; throws ENoAnswers when none does.
std::vector<const ResultsFile*> Answered(std::span<const ResultsFile> files,
                                         std::vector<std::string>& leftOut) {
    std::vector<const ResultsFile*> answered;
    for (const ResultsFile& file : files) {
        if (file.trials.empty()) {
            leftOut.push_back(file.path);
        } else {
            answered.push_back(&file);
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
    for (const ResultsFile* file : files) {
        if (PlanIdentity(file->trials.front().plan) != PlanIdentity(first.trials.front().plan)) {
            throw EMixedPlans(MessagePattern(
                Translatable("SessionSummary",
                             "different plans cannot be pooled: %1 (plan %2) and %3 (plan %4)"),
                {first.path, first.trials.front().plan, file->path, file->trials.front().plan}));
        }
    }
}

bool SameAnswer(const TrialRecord& a, const TrialRecord& b) {
    return a.condition == b.condition && a.response == b.response && a.rtMs == b.rtMs &&
           a.time == b.time;
}

// A copy of a session, whole or taken before its end, has the rows of the other's start.
bool SameSession(const ResultsFile& a, const ResultsFile& b) {
    const TrialRecord& first = a.trials.front();
    const TrialRecord& other = b.trials.front();
    const std::size_t common = std::min(a.trials.size(), b.trials.size());
    return first.participant == other.participant && first.seed == other.seed &&
           std::equal(a.trials.begin(), a.trials.begin() + static_cast<std::ptrdiff_t>(common),
                      b.trials.begin(), SameAnswer);
}

void CheckSessions(const std::vector<const ResultsFile*>& files, const SummaryOptions& options) {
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
    if (comparison == 0) {
        return kNaN;
    }
    return 100.0 * values[FieldIndex(Field::ShaftLength)] / comparison;
}

std::vector<Field> ShownFields(const std::vector<ConditionSummary>& conditions) {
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

// 1, or for values whose sums could overflow the largest distance from centre, which they are
// divided by first: the largest doubles still have a finite mean and SD, and others are summed
// as they are.
double ScaleFor(std::span<const double> values, double centre) {
    double largest = 0;
    for (const double value : values) {
        largest = std::max(largest, std::abs(value - centre));
    }
    return largest > 1e150 ? largest : 1;
}

}  // namespace

Moments Describe(std::span<const double> values) {
    Moments moments{values.size(), kNaN, kNaN, kNaN};
    if (values.empty()) {
        return moments;
    }
    const auto n = static_cast<double>(values.size());
    const double scale = ScaleFor(values, 0);
    double sum = 0;
    for (const double value : values) {
        sum += value / scale;
    }
    moments.mean = sum / n * scale;
    if (values.size() > 1) {
        const double spread = ScaleFor(values, moments.mean);
        double squares = 0;
        for (const double value : values) {
            const double deviation = (value - moments.mean) / spread;
            squares += deviation * deviation;
        }
        moments.sd = std::sqrt(squares / (n - 1)) * spread;
        moments.se = moments.sd / std::sqrt(n);
    }
    return moments;
}

SessionSummary Summarize(std::span<const ResultsFile> files, const SummaryOptions& options) {
    SessionSummary summary;
    const std::vector<const ResultsFile*> answered = Answered(files, summary.leftOut);
    CheckOnePlan(answered);
    CheckSessions(answered, options);
    // condition -> participant -> answers
    std::map<std::size_t, std::map<std::string, std::vector<double>>> answers;
    std::map<std::size_t, std::array<std::int32_t, kFieldCount>> values;
    std::set<std::string> participants;
    for (const ResultsFile* file : answered) {
        for (const TrialRecord& trial : file->trials) {
            answers[trial.condition][trial.participant].push_back(trial.responseValue);
            values[trial.condition] = trial.values;
            participants.insert(trial.participant);
            summary.plan = trial.plan;
        }
    }
    summary.participantCount = participants.size();
    summary.pooled = participants.size() > 1;
    for (const auto& [condition, byParticipant] : answers) {
        std::vector<double> sample;
        for (const auto& [participant, given] : byParticipant) {
            if (summary.pooled) {
                sample.push_back(Describe(given).mean);
            } else {
                sample.insert(sample.end(), given.begin(), given.end());
            }
        }
        summary.conditions.push_back(
            {condition, values[condition], Describe(sample), Veridical(values[condition])});
    }
    if (!summary.conditions.empty()) {
        summary.shown = ShownFields(summary.conditions);
    }
    return summary;
}

std::string SummaryNumber(double value) {
    if (std::isnan(value)) {
        return {};
    }
    // Fixed with four decimals needs up to 309 digits before the point.
    char text[400];
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
    double rounded = 0;
    ReadDecimal(std::string_view(text, static_cast<std::size_t>(end - text)), rounded);
    if (rounded == 0) {
        return "0";
    }
    const auto format =
        std::abs(rounded) < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
    end = std::to_chars(text, text + sizeof text, rounded, format).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

std::string SummaryCsv(const SessionSummary& summary) {
    std::vector<std::string> header{"condition"};
    for (const Field field : summary.shown) {
        header.emplace_back(FieldName(field));
    }
    for (const char* name :
         {summary.pooled ? "participants" : "n", "mean", "sd", "se", "veridical"}) {
        header.emplace_back(name);
    }
    std::string csv = CsvLine(header);
    for (const ConditionSummary& condition : summary.conditions) {
        std::vector<std::string> cells{std::to_string(condition.condition)};
        for (const Field field : summary.shown) {
            cells.push_back(std::to_string(condition.values[FieldIndex(field)]));
        }
        cells.push_back(std::to_string(condition.moments.n));
        cells.push_back(SummaryNumber(condition.moments.mean));
        cells.push_back(SummaryNumber(condition.moments.sd));
        cells.push_back(SummaryNumber(condition.moments.se));
        cells.push_back(SummaryNumber(condition.veridical));
        csv += CsvLine(cells);
    }
    return csv;
}

}  // namespace kestrin
