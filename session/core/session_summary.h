#pragma once

// The summary of one session or of a class: per condition the number of values, their mean,
// standard deviation (n - 1 in the denominator) and standard error (SD / sqrt(n)). Files of one
// participant are described by their answers; files of several participants are pooled, each
// participant counting once per condition with the mean of their answers, so that n is the
// number of participants and SE is taken across them. Files of different plans are not pooled.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "field_names.h"
#include "results_reader.h"

namespace kestrin {

// Files of more than one plan; what() names two of them with their plans.
class EMixedPlans : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Moments {
    std::size_t n = 0;
    double mean = 0;
    double sd = 0;  // NaN below two values
    double se = 0;  // NaN below two values
};

Moments Describe(std::span<const double> values);

struct ConditionSummary {
    std::size_t condition = 0;  // the plan's data row, 1-based
    std::array<std::int32_t, kFieldCount> values{};
    Moments moments;
    double veridical = 0;  // 100 * ShaftLength / ComparisonLength; NaN for a zero comparison
};

struct SessionSummary {
    bool pooled = false;       // moments across participants' means
    std::vector<Field> shown;  // FigureKind, FinAngle, then every other field that varies
    std::vector<ConditionSummary> conditions;  // by condition number
    std::string plan;
    std::size_t participantCount = 0;
};

// Throws EMixedPlans; files without any answer add nothing. files must not be empty.
SessionSummary Summarize(std::span<const ResultsFile> files);

// The table as CSV: condition, the shown fields, n (or participants when pooled), mean, sd, se,
// veridical. Numbers have up to four decimals; an undefined one is an empty cell.
std::string SummaryCsv(const SessionSummary& summary);

// A number as the summary writes it: up to four decimals, without trailing zeros; empty for NaN.
std::string SummaryNumber(double value);

}  // namespace kestrin
