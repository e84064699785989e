#pragma once

// The summary of one session or of a class, per method: per condition the number of values and
// the method's statistics (method_table.h, method_statistics.h); for magnitude estimation their
// mean, standard deviation (n - 1 in the denominator), standard error (SD / sqrt(n)) and the
// veridical answer, for adjustment the PSE (the mean final length), its SD, SE, 95 % confidence
// interval and the illusion in percent of the shaft. Files of one participant are described by
// their responses; files of several participants are pooled, each participant counting once per
// condition with their first statistic (the mean of their answers, their PSE), so that n is the
// number of participants and SE is taken across them. Files of different plans are not pooled,
// nor files of different methods.
//
// Constant stimuli and staircases (forced choice): per participant and condition the fit of
// FitPsychometric (psychometric_fit.h, no lapse, kDefaultBootstrap resamples) to TallyAnswers of
// its trials; n is the number of trials. pse_ci_low and pse_ci_high are the bootstrap's 95 %
// interval; the bootstrap of condition c is seeded with c (the 1-based condition number), so a
// summary is reproducible and fit_psychometric(..., seed=c) gives its numbers. An end the data do
// not bound is infinite, written "-inf" or "inf" (an empty cell is a statistic that is not
// defined at all). illusion_percent = (pse - ShaftLength) / ShaftLength * 100; a staircase's
// reversal_pse is the mean of its last reversals (StaircaseRun::MeanOfLastReversals). A
// condition of constant stimuli is a set of plan rows equal but for ComparisonLength
// (GroupConditions), numbered in the order of their first plan row among the rows the files
// hold; its ComparisonLength is the level, not a field of the condition, so the condition's
// values hold 0 there (and it is no shown field). A staircase's condition is its plan row, whose
// ComparisonLength is not shown either (0 likewise).
// Pooled over participants: participants counts those with a PSE; pse is the mean of their
// PSEs, pse_ci_low and pse_ci_high its Student t interval (as the adjustment's, NaN below two
// participants), sd, jnd and reversal_pse the means of theirs over those that have one,
// illusion_percent that of the mean PSE; the moments are those of their PSEs (n, mean, SD and
// SE across participants). For one participant the moments hold n (the trials) and the PSE.
// A summary refuses what does not add up: one session given twice (the same file, or a copy
// with the participant, seed and answers of another) and, unless asked to pool them, two sessions
// of one participant. Files without any answer are left out and named; no answer at all is
// refused.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "experiment/method_statistics.h"
#include "experiment/method_table.h"
#include "experiment/psychometric_fit.h"
#include "experiment/results_reader.h"
#include "stimulus/field_names.h"
#include "stimulus/message_pattern.h"

namespace kestrin {

// Files of more than one plan; what() names two of them with their plans.
class EMixedPlans : public ETranslatableError {
  public:
    using ETranslatableError::ETranslatableError;
};

// One session given twice; what() names both files.
class ESameSession : public ETranslatableError {
  public:
    using ETranslatableError::ETranslatableError;
};

// Files of more than one method given to Summarize; what() names two of them with their methods.
class EMixedMethods : public ETranslatableError {
  public:
    using ETranslatableError::ETranslatableError;
};

// Two sessions of one participant without SummaryOptions::poolSessions; what() names both.
class ESameParticipant : public ETranslatableError {
  public:
    using ETranslatableError::ETranslatableError;
};

// Not one answer in all the files; what() names them.
class ENoAnswers : public ETranslatableError {
  public:
    using ETranslatableError::ETranslatableError;
};

struct SummaryOptions {
    bool poolSessions = false;  // a participant's sessions count as one participant's answers
};

// One staircase of one results file, for its plot.
struct StaircaseTrack {
    std::string participant;
    std::string path;                   // the results file
    std::size_t staircase = 1;          // 1 from above, 2 from below
    std::vector<std::int32_t> lengths;  // the comparison lengths shown, in trial order
    std::vector<bool> reversals;        // by trial: a reversal
};

// One participant's fit of a forced-choice condition.
struct ParticipantFit {
    std::string participant;
    PsychometricFit fit;
};

// What the plots of a forced-choice condition need: the proportion "longer" by comparison
// length with the fitted curve, and for staircases each staircase's track.
struct ForcedChoiceData {
    // Every trial of the condition in the summary (all participants' when pooled), by length.
    std::vector<PsychometricPoint> tally;
    // The fit of that tally: for one participant the table's; pooled the curve through all the
    // trials together (without intervals), for the plot.
    PsychometricFit fit;
    std::vector<StaircaseTrack> tracks;  // staircases only: in file order, staircase 1 then 2
    // Each participant's own fit, by participant: for one participant the table's, pooled
    // without intervals (the pooled interval is the t interval across their PSEs).
    std::vector<ParticipantFit> participants;
};

struct ConditionSummary {
    std::size_t condition = 0;  // the plan's data row, 1-based (constant stimuli: see above)
    std::array<std::int32_t, kFieldCount> values{};
    Moments moments;       // of the values summarised: n, and for magnitude its statistics
    double veridical = 0;  // 100 * ShaftLength / ComparisonLength; NaN for a zero comparison
    std::vector<double> statistics;   // named by the method's summaryColumns
    ForcedChoiceData forcedChoice{};  // constant stimuli and staircases only
};

struct SessionSummary {
    Method method = Method::Magnitude;
    bool pooled = false;       // statistics across participants' first statistics
    std::vector<Field> shown;  // FigureKind, FinAngle, then every other field that varies
    std::vector<ConditionSummary> conditions;  // by condition number
    std::string plan;
    std::size_t participantCount = 0;
    std::vector<std::string> leftOut;  // files without any answer
};

// Throws EMixedMethods, EMixedPlans, ESameSession, ESameParticipant and ENoAnswers.
SessionSummary Summarize(std::span<const ResultsFile> files, const SummaryOptions& options = {});

// One summary per method that files hold answers of, in the table's order, each as Summarize
// makes it of that method's files. Files without any answer are named in the leftOut of their
// method's summary, or of the first summary when their method has no answers. Throws as
// Summarize does, but EMixedMethods.
std::vector<SessionSummary> SummarizeByMethod(std::span<const ResultsFile> files,
                                              const SummaryOptions& options = {});

// The table as CSV: condition, the shown fields, n (or participants when pooled), then the
// method's summaryColumns (magnitude: mean, sd, se, veridical; adjustment: pse, sd, se, ci_low,
// ci_high, illusion_percent; constant: pse, pse_ci_low, pse_ci_high, sd, jnd, illusion_percent;
// staircase the same and reversal_pse). Numbers are rounded to four decimals; an undefined one
// is an empty cell, an infinite one "inf" or "-inf".
std::string SummaryCsv(const SessionSummary& summary);

// SummaryCsv's header cells.
std::vector<std::string> SummaryHeader(const SessionSummary& summary);

// A row of the table typed, in the header's order: the condition and the count (std::uint64_t),
// the shown fields (std::int64_t), the statistics (double, NaN for an empty cell). SummaryCsv
// writes these; the Python module hands them out as they are.
using SummaryValue = std::variant<std::int64_t, std::uint64_t, double>;
std::vector<SummaryValue> SummaryValues(const SessionSummary& summary,
                                        const ConditionSummary& condition);

// A number as the summary writes it, whatever the locale: rounded to four decimals, in the
// shortest text that reads back as exactly that double (std::to_chars), "123.5" or for 10^15 and
// more "5e+79"; empty for NaN, "inf" and "-inf" for the infinities.
std::string SummaryNumber(double value);

}  // namespace kestrin
