#pragma once

// The one table of measuring methods: each method's name (the --method value, the results file's
// method cell, the web plugin's method), its names in both languages, the columns it adds to a
// results file, whether the comparison it records is the plan's, what the observer changes,
// with which keys, what ends a trial and what the response holds, and how a summary reduces a
// condition's values. The results format, its reader, resume, the summary and every front end's
// lists of methods go by this table; a new method is a new row, its statistics
// (method_statistics.h) and one response part per front end.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/adjustment_steps.h"
#include "experiment/forced_choice.h"
#include "experiment/method_statistics.h"
#include "experiment/row_problem.h"

namespace kestrin {

enum class Method : std::uint8_t { Magnitude, Adjustment, Constant, Staircase };

enum class ColumnType : std::uint8_t { Integer, Text };

struct MethodColumn {
    std::string_view name;  // the header cell
    ColumnType type;        // Integer: an optional '-' then digits that fit std::int64_t
    bool (*valid)(std::string_view cell);  // a further check of a Text cell; null: any CSV text
};

struct SummaryColumn {
    std::string_view name;  // every statistic is a double; NaN is an empty cell
};

struct MethodSpec {
    Method method;
    std::string_view name;          // "magnitude": --method, the method cell, the plugin's method
    std::string_view englishName;   // "magnitude estimation"
    std::string_view japaneseName;  // "マグニチュード推定法"
    std::span<const MethodColumn> columns;  // the columns after `method`, in file order
    // What the reader checks of a row beyond each cell's type (null: nothing more).
    std::optional<RowProblem> (*rowProblem)(std::string_view response,
                                            std::span<const std::string> methodCells);
    // true: the ComparisonLength column is the plan row's value and agrees between the rows of
    // one condition; false: it is the length the method showed and may differ between them.
    bool comparisonFromPlan;
    // English one-liners for the help, man page and README tables.
    std::string_view changes;                       // what the observer changes
    std::string_view keys;                          // with which keys
    std::string_view ends;                          // what ends a trial
    std::string_view response;                      // what the response column holds
    std::span<const SummaryColumn> summaryColumns;  // after condition, the shown fields and n
    // The statistics, named by summaryColumns, of one condition's values: one participant's
    // responses, or when pooled each participant's first statistic. condition holds the
    // condition's field values (the plan row as recorded). Null for a forced-choice method,
    // whose summary fits a psychometric function to the answers (forced_choice_summary.h).
    std::vector<double> (*summarize)(std::span<const double> values, const FieldValues& condition);
    // The line of instruction below the panels, in both languages; empty where the front end
    // has its own (magnitude, adjustment).
    std::string_view englishInstruction{};
    std::string_view japaneseInstruction{};
};

inline constexpr std::array<MethodColumn, 0> kMagnitudeColumns{};
inline constexpr std::array<MethodColumn, 0> kConstantColumns{};

inline constexpr auto kAdjustmentColumns = std::to_array<MethodColumn>({
    {"start_length", ColumnType::Integer, nullptr},
    {"steps", ColumnType::Text, IsStepsCell},
    {"adjust_ms", ColumnType::Integer, nullptr},
});

inline constexpr auto kStaircaseColumns = std::to_array<MethodColumn>({
    {"staircase", ColumnType::Integer, nullptr},
    {"reversal", ColumnType::Integer, nullptr},
    {"step", ColumnType::Integer, nullptr},
});

inline constexpr auto kMagnitudeSummaryColumns =
    std::to_array<SummaryColumn>({{"mean"}, {"sd"}, {"se"}, {"veridical"}});

inline constexpr auto kAdjustmentSummaryColumns = std::to_array<SummaryColumn>(
    {{"pse"}, {"sd"}, {"se"}, {"ci_low"}, {"ci_high"}, {"illusion_percent"}});

inline constexpr auto kConstantSummaryColumns = std::to_array<SummaryColumn>(
    {{"pse"}, {"pse_ci_low"}, {"pse_ci_high"}, {"sd"}, {"jnd"}, {"illusion_percent"}});

inline constexpr auto kStaircaseSummaryColumns = std::to_array<SummaryColumn>({{"pse"},
                                                                               {"pse_ci_low"},
                                                                               {"pse_ci_high"},
                                                                               {"sd"},
                                                                               {"jnd"},
                                                                               {"illusion_percent"},
                                                                               {"reversal_pse"}});

inline constexpr std::string_view kForcedChoiceKeys =
    "Right arrow: comparison longer, Left arrow: comparison shorter";
inline constexpr std::string_view kForcedChoiceEnds = "the arrow key of the answer";
inline constexpr std::string_view kForcedChoiceResponse =
    "1 when the comparison was judged longer, 0 when shorter";
inline constexpr std::string_view kForcedChoiceEnglishInstruction =
    "Is the comparison longer than the test line? → longer, ← shorter.";
inline constexpr std::string_view kForcedChoiceJapaneseInstruction =
    "比較刺激は線分より長いか: 長ければ →、短ければ ←。";

// In the order of the enum.
inline constexpr auto kMethodSpecs = std::to_array<MethodSpec>({
    {Method::Magnitude, "magnitude", "magnitude estimation", "マグニチュード推定法",
     kMagnitudeColumns, nullptr, true, "nothing: the comparison stays as the plan row has it",
     "digits, then Enter", "Enter with an answer",
     "the number typed: the test line's length with the comparison as 100",
     kMagnitudeSummaryColumns, MagnitudeStatistics},
    {Method::Adjustment, "adjustment", "method of adjustment", "調整法", kAdjustmentColumns,
     AdjustmentRowProblem, true,
     "the comparison bar's length, from a start shorter or longer than the plan row's",
     "Left/Right 1 pixel, Shift+Left/Right 10 pixels, the mouse wheel 1 pixel a notch",
     "Enter when the bar looks as long as the test line", "the bar's final length in pixels",
     kAdjustmentSummaryColumns, AdjustmentStatistics},
    {Method::Constant, "constant", "method of constant stimuli", "恒常法", kConstantColumns,
     ConstantRowProblem, true, "nothing: each plan row is one comparison length", kForcedChoiceKeys,
     kForcedChoiceEnds, kForcedChoiceResponse, kConstantSummaryColumns, nullptr,
     kForcedChoiceEnglishInstruction, kForcedChoiceJapaneseInstruction},
    {Method::Staircase, "staircase", "adaptive staircases", "階段法", kStaircaseColumns,
     StaircaseRowProblem, false,
     "nothing: two staircases per plan row set the comparison length from the answers",
     kForcedChoiceKeys, kForcedChoiceEnds, kForcedChoiceResponse, kStaircaseSummaryColumns, nullptr,
     kForcedChoiceEnglishInstruction, kForcedChoiceJapaneseInstruction},
});

static_assert(
    [] {
        for (std::size_t i = 0; i < kMethodSpecs.size(); ++i) {
            if (static_cast<std::size_t>(kMethodSpecs[i].method) != i) {
                return false;
            }
        }
        return true;
    }(),
    "kMethodSpecs lists the methods in the order of the enum");

constexpr const MethodSpec& SpecOf(Method method) {
    return kMethodSpecs[static_cast<std::size_t>(method)];
}

// The row of a method's name, or null for a name that is no method.
constexpr const MethodSpec* FindMethod(std::string_view name) {
    const auto* spec = std::find_if(kMethodSpecs.begin(), kMethodSpecs.end(),
                                    [&](const MethodSpec& row) { return row.name == name; });
    return spec == kMethodSpecs.end() ? nullptr : spec;
}

// "magnitude, adjustment": the names for help texts and refusals.
std::string MethodList();

// Whether cell is of the column's type: an Integer column's an optional '-' and digits that fit
// std::int64_t, a Text column's any text its valid takes.
bool CellFits(const MethodColumn& column, std::string_view cell);

// Whether a response and method cells make a row the reader takes: one cell per column of the
// method, each fitting it, and nothing the method's rowProblem refuses.
bool RowFits(const MethodSpec& spec, std::string_view response,
             std::span<const std::string> methodCells);

}  // namespace kestrin
