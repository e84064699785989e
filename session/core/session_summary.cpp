#include "session_summary.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include "csv_table.h"
#include "session_plan.h"

namespace kestrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void CheckOnePlan(std::span<const ResultsFile> files) {
    const ResultsFile* first = nullptr;
    for (const ResultsFile& file : files) {
        if (file.trials.empty()) {
            continue;
        }
        if (first == nullptr) {
            first = &file;
        } else if (PlanIdentity(file.trials.front().plan) !=
                   PlanIdentity(first->trials.front().plan)) {
            throw EMixedPlans("different plans cannot be pooled: " + first->path + " (plan " +
                              first->trials.front().plan + ") and " + file.path + " (plan " +
                              file.trials.front().plan + ")");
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

}  // namespace

Moments Describe(std::span<const double> values) {
    Moments moments{values.size(), kNaN, kNaN, kNaN};
    if (values.empty()) {
        return moments;
    }
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    moments.mean = sum / static_cast<double>(values.size());
    if (values.size() > 1) {
        double squares = 0;
        for (const double value : values) {
            squares += (value - moments.mean) * (value - moments.mean);
        }
        moments.sd = std::sqrt(squares / static_cast<double>(values.size() - 1));
        moments.se = moments.sd / std::sqrt(static_cast<double>(values.size()));
    }
    return moments;
}

SessionSummary Summarize(std::span<const ResultsFile> files) {
    CheckOnePlan(files);
    // condition -> participant -> answers
    std::map<std::size_t, std::map<std::string, std::vector<double>>> answers;
    std::map<std::size_t, std::array<std::int32_t, kFieldCount>> values;
    std::set<std::string> participants;
    SessionSummary summary;
    for (const ResultsFile& file : files) {
        for (const TrialRecord& trial : file.trials) {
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
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string number(text);
    while (number.back() == '0') {
        number.pop_back();
    }
    if (number.back() == '.') {
        number.pop_back();
    }
    return number == "-0" ? "0" : number;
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
