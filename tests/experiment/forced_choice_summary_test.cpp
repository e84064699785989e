// Summaries of constant-stimuli and staircase files: the fit of each participant's answers per
// condition against cases computed by hand, infinite interval ends, the pooled mean of the
// participants' PSEs, the data the plots draw, and simulated observers whose PSE the summary
// finds.
#include <gtest/gtest.h>

#include <cmath>

#include "experiment/forced_choice.h"
#include "experiment/normal_distribution.h"
#include "experiment/session_run.h"
#include "experiment/session_summary.h"
#include "experiment/simulated_observer.h"
#include "tests/temp_folder.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// Written into every row as its plan digest.
const std::string kDigest(64, 'd');

FieldTexts Row(std::int32_t shaft, std::int32_t comparison) {
    FieldTexts fields;
    fields.SetText(TextField::ShaftLength, std::to_string(shaft));
    fields.SetComparisonLength(comparison);
    return fields;
}

// Plan rows 1-4: shaft 95 at 90, 100, 110, 120; rows 5-7: shaft 120 at 90, 100, 110.
const std::vector<FieldTexts>& Rows() {
    // Grouping by shaft makes rows 1-4 one condition and rows 5-7 another.
    static const std::vector<FieldTexts> rows{Row(95, 90),  Row(95, 100), Row(95, 110),
                                              Row(95, 120), Row(120, 90), Row(120, 100),
                                              Row(120, 110)};
    return rows;
}

// answers at one plan row: longer of total; for staircases the row's cells and length.
struct Answers {
    // Row numbers start at 1, as the condition column writes them; longer counts the "1" answers
    // among the total.
    std::size_t row;  // 1-based
    int longer;
    int total;
};

// A file of one participant's answers, written and read as a results file.
ResultsFile ConstantFile(const std::string& participant, std::uint64_t seed,
                         const std::vector<Answers>& answers) {
    // Each entry becomes total rows. The first longer rows answer "1" and the rest "0", and trial
    // numbers run on across entries from 1.
    std::string text = ResultsHeaderLine(Method::Constant);
    std::size_t trial = 0;
    for (const Answers& a : answers) {
        for (int i = 0; i < a.total; ++i) {
            TrialRecord record;
            record.participant = participant;
            record.trial = ++trial;
            record.condition = a.row;
            record.values = AllFieldValues(DrawnParams(Rows()[a.row - 1]));
            record.response = std::string(1, i < a.longer ? '1' : '0');
            record.rtMs = 600;
            record.time = "2026-12-17T10:00:00+09:00";
            record.seed = seed;
            record.plan = kDigest;
            record.plannedTrials = 99;
            record.method = Method::Constant;
            text += ResultsLine(record);
        }
    }
    // The text goes through the parser, so the summary sees exactly what a read file would give.
    return ParseResultsText(text, participant + ".csv");
}

// Splits at each newline; text that ends in a newline yields no empty last row.
std::vector<std::string> CsvRows(const std::string& csv) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < csv.size()) {
        const std::size_t end = csv.find('\n', start);
        rows.push_back(csv.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

// The noiseless curve through 2/10, 5/10 and 8/10 at 90, 100 and 110: PSE 100, and 110 is the
// 80 % point, so SD = 10 / Phi^-1(0.8).
const double kSymmetricSd = 10 / NormalQuantile(0.8);

TEST(ForcedChoiceSummary, OneParticipantsFitPerConditionAgainstHandComputedCases) {
    // Condition 2 answers 0/4, 2/4 and 2/4, never above one half, so its PSE interval has no upper
    // end.
    const ResultsFile file = ConstantFile("P01", 1,
                                          {{1, 2, 10},
                                           {2, 5, 10},
                                           {3, 8, 10},  // condition 1: symmetric about 100
                                           {5, 0, 4},
                                           {6, 2, 4},
                                           {7, 2, 4}});  // condition 2: no upper bound
    const SessionSummary summary = Summarize(std::span(&file, 1));
    EXPECT_EQ(summary.method, Method::Constant);
    EXPECT_FALSE(summary.pooled);
    ASSERT_EQ(summary.conditions.size(), 2U);
    const ConditionSummary& symmetric = summary.conditions[0];
    EXPECT_EQ(symmetric.condition, 1U);
    // n counts trials: 3 × 10 = 30.
    EXPECT_EQ(symmetric.moments.n, 30U);
    // The comparison length varies within a condition, so the condition reports 0 for it.
    EXPECT_EQ(symmetric.values[FieldIndex(Field::ComparisonLength)], 0);
    ASSERT_EQ(symmetric.statistics.size(), 6U);
    // The statistics are, in order, PSE, interval low, interval high, SD, JND and illusion
    // percent.
    EXPECT_NEAR(symmetric.statistics[0], 100, 1e-6);
    EXPECT_LT(symmetric.statistics[1], 100);
    EXPECT_GT(symmetric.statistics[2], 100);
    EXPECT_NEAR(symmetric.statistics[3], kSymmetricSd, 1e-6);
    // The JND is the SD times Phi^-1(0.75), about 0.674 SD.
    EXPECT_NEAR(symmetric.statistics[4], kSymmetricSd * NormalQuantile(0.75), 1e-6);
    // The illusion is (PSE - shaft) / shaft × 100: (100 - 95) / 95 × 100 ≈ 5.26 %.
    EXPECT_NEAR(symmetric.statistics[5], 5.0 / 95 * 100, 1e-6);
    const std::vector<PsychometricPoint> tally = symmetric.forcedChoice.tally;
    ASSERT_EQ(tally.size(), 3U);
    EXPECT_EQ(tally[2].level, 110);
    EXPECT_EQ(tally[2].longer, 8U);
    EXPECT_EQ(tally[2].total, 10U);
    EXPECT_EQ(symmetric.forcedChoice.fit.status, FitStatus::Ok);
    // Constant files have no staircase tracks.
    EXPECT_TRUE(symmetric.forcedChoice.tracks.empty());

    // The bootstrap of condition 2 is seeded with 2, as the summary documents.
    const std::vector<PsychometricPoint> open{{90, 0, 4}, {100, 2, 4}, {110, 2, 4}};
    // The fit repeated outside the summary must match it exactly, which needs the same seed: the
    // condition's number.
    const PsychometricFit fit = FitPsychometric(open, {.seed = 2});
    ASSERT_TRUE(std::isinf(fit.pseCi.high));
    const ConditionSummary& unbounded = summary.conditions[1];
    EXPECT_EQ(unbounded.condition, 2U);
    EXPECT_EQ(unbounded.statistics[0], fit.pse);
    EXPECT_EQ(unbounded.statistics[1], fit.pseCi.low);
    EXPECT_EQ(unbounded.statistics[2], fit.pseCi.high);

    const std::vector<std::string> rows = CsvRows(SummaryCsv(summary));
    // One header and one row per condition.
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0],
              "condition,FigureKind,FinAngle,ShaftLength,n,pse,pse_ci_low,pse_ci_high,sd,jnd,"
              "illusion_percent");
    // Condition 1, the condition's figure kind, fin angle and shaft 95, n 30 and PSE 100.
    EXPECT_TRUE(rows[1].starts_with("1,0,30,95,30,100,")) << rows[1];
    // The upper end unbounded: "inf" between the lower end and the SD.
    std::string ends = SummaryNumber(fit.pseCi.low);
    ends += ",inf,";
    EXPECT_NE(rows[2].find(ends), std::string::npos) << rows[2];
}

TEST(ForcedChoiceSummary, DataWithoutAnEstimateLeaveTheirCellsEmpty) {
    struct Case {
        const char* name;
        std::vector<Answers> answers;
        const char* row;  // the CSV's data row
    };
    for (const Case& c : {
             // 0/5 at 90 and 5/5 at 100 put the PSE midway, at 95, with n 10. The interval cells
             // are empty and SD, JND and illusion are 0, since 95 is also the shaft. "All longer"
             // (n 6) and "one level" (n 2) leave all six cells empty.
             Case{"stepped", {{1, 0, 5}, {2, 5, 5}}, "1,0,30,10,95,,,0,0,0"},
             Case{"all longer", {{1, 3, 3}, {3, 3, 3}}, "1,0,30,6,,,,,,"},
             Case{"one level", {{2, 1, 2}}, "1,0,30,2,,,,,,"},
         }) {
        const ResultsFile file = ConstantFile("P01", 1, c.answers);
        EXPECT_EQ(CsvRows(SummaryCsv(Summarize(std::span(&file, 1))))[1], c.row) << c.name;
    }
}

TEST(ForcedChoiceSummary, PooledIsTheMeanOfTheParticipantsPses) {
    // P01 symmetric about 100, P02 about 110, each with the same slope.
    const std::vector<ResultsFile> files{
        ConstantFile("P01", 1, {{1, 2, 10}, {2, 5, 10}, {3, 8, 10}}),
        ConstantFile("P02", 2, {{2, 2, 10}, {3, 5, 10}, {4, 8, 10}}),
    };
    // Two participants make the summary pooled.
    const SessionSummary summary = Summarize(files);
    EXPECT_TRUE(summary.pooled);
    ASSERT_EQ(summary.conditions.size(), 1U);
    const ConditionSummary& pooled = summary.conditions[0];
    // n counts participants here, not trials.
    EXPECT_EQ(pooled.moments.n, 2U);
    // SE of 100 and 110 is 5; t(0.975, 1) = 12.7062.
    const double half = StudentTQuantile(0.975, 1) * 5;
    // The mean PSE is 105 and its 95 % interval is 105 ± 12.7062 × 5 ≈ 105 ± 63.5. The illusion is
    // (105 - 95) / 95 × 100 ≈ 10.5 %. Both participants share the same SD, so SD and JND equal one
    // participant's.
    const std::vector<double> expected{105,
                                       105 - half,
                                       105 + half,
                                       kSymmetricSd,
                                       kSymmetricSd * NormalQuantile(0.75),
                                       10.0 / 95 * 100};
    ASSERT_EQ(pooled.statistics.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(pooled.statistics[i], expected[i], 1e-5) << i;
    }
    // The SD of 100 and 110 is sqrt(50) ≈ 7.07, and dividing by sqrt(2) gives the SE of 5.
    EXPECT_NEAR(pooled.moments.sd, std::sqrt(50.0), 1e-5);  // of 100 and 110
    EXPECT_NEAR(pooled.moments.se, 5, 1e-5);
    const std::vector<ParticipantFit>& each = pooled.forcedChoice.participants;
    ASSERT_EQ(each.size(), 2U);
    EXPECT_EQ(each[1].participant, "P02");
    EXPECT_NEAR(each[1].fit.pse, 110, 1e-6);
    // Each participant's PSE is found but has no interval: its ends are NaN.
    EXPECT_TRUE(std::isnan(each[1].fit.pseCi.low));
    // The plot's tally holds every trial of both.
    ASSERT_EQ(pooled.forcedChoice.tally.size(), 4U);
    // The tally has levels 90, 100, 110 and 120. At 100, P01's 5/10 and P02's 2/10 add to 7/20.
    EXPECT_EQ(pooled.forcedChoice.tally[1].longer, 7U);
    EXPECT_EQ(pooled.forcedChoice.tally[1].total, 20U);
    EXPECT_TRUE(CsvRows(SummaryCsv(summary))[0].find(",participants,pse,") != std::string::npos);
}

// A staircase file written by hand: two staircases of plan row 6 (shaft 120).
TEST(ForcedChoiceSummary, StaircaseReversalsAndTracks) {
    struct Trial {
        std::size_t staircase;
        std::int32_t length;
        bool longer;
        bool reversal;
    };
    // The two staircases alternate. Staircase 1 shows 130, 122, 126 and 124; staircase 2 shows
    // 110, 118, 114 and 116. Every row gives step 4.
    const std::vector<Trial> trials{
        {1, 130, true, false}, {2, 110, false, false}, {1, 122, false, true}, {2, 118, true, true},
        {1, 126, true, true},  {2, 114, false, true},  {1, 124, false, true}, {2, 116, true, true},
    };
    std::string text = ResultsHeaderLine(Method::Staircase);
    for (std::size_t i = 0; i < trials.size(); ++i) {
        TrialRecord record;
        record.participant = "P01";
        record.trial = i + 1;
        record.condition = 6;
        record.values = AllFieldValues(DrawnParams(Rows()[5]));
        record.values[FieldIndex(Field::ComparisonLength)] = trials[i].length;
        record.response = std::string(1, trials[i].longer ? '1' : '0');
        record.time = "2026-12-17T10:00:00+09:00";
        record.seed = 9;
        record.plan = kDigest;
        record.plannedTrials = 14;
        record.method = Method::Staircase;
        record.methodCells = {std::to_string(trials[i].staircase), trials[i].reversal ? "1" : "0",
                              "4"};
        text += ResultsLine(record);
    }
    const ResultsFile file = ParseResultsText(text, "s.csv");
    const SessionSummary summary = Summarize(std::span(&file, 1));
    ASSERT_EQ(summary.conditions.size(), 1U);
    const ConditionSummary& condition = summary.conditions[0];
    EXPECT_EQ(condition.condition, 6U);
    EXPECT_EQ(condition.moments.n, 8U);
    // Staircase summaries add a seventh statistic, reversal_pse.
    ASSERT_EQ(condition.statistics.size(), 7U);
    // Staircase 1 reversed at 122, 126, 124: the last two; staircase 2 at 118, 114, 116 likewise.
    EXPECT_DOUBLE_EQ(condition.statistics[6], (126 + 124 + 114 + 116) / 4.0);
    // The bootstrap seed is again the condition's number, here 6.
    const PsychometricFit fit = FitPsychometric(condition.forcedChoice.tally, {.seed = 6});
    EXPECT_EQ(condition.statistics[0], fit.pse);
    EXPECT_EQ(condition.statistics[2], fit.pseCi.high);
    ASSERT_EQ(condition.forcedChoice.tracks.size(), 2U);
    const StaircaseTrack& first = condition.forcedChoice.tracks[0];
    EXPECT_EQ(first.staircase, 1U);
    // The track keeps the name given to ParseResultsText.
    EXPECT_EQ(first.path, "s.csv");
    EXPECT_EQ(first.lengths, (std::vector<std::int32_t>{130, 122, 126, 124}));
    // Each staircase's lengths and reversal flags follow the order of its trials.
    EXPECT_EQ(first.reversals, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(condition.forcedChoice.tracks[1].lengths,
              (std::vector<std::int32_t>{110, 118, 114, 116}));
    // Compared with the constant header, this one adds reversal_pse.
    EXPECT_EQ(CsvRows(SummaryCsv(summary))[0],
              "condition,FigureKind,FinAngle,n,pse,pse_ci_low,pse_ci_high,sd,jnd,illusion_percent,"
              "reversal_pse");
}

TEST(ForcedChoiceSummary, InfinitiesAreWrittenAsSuch) {
    // Infinite interval ends are written as inf and -inf, not as numbers.
    EXPECT_EQ(SummaryNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(SummaryNumber(-std::numeric_limits<double>::infinity()), "-inf");
}

// A simulated observer with PSE 104 and SD 6 on a shaft of 100, run through SessionRun: the
// summary finds its PSE. Tolerances: about five standard errors of each design's PSE.
TEST(ForcedChoiceSummary, ASimulatedObserversPseIsFound) {
    struct Case {
        Method method;
        double tolerance;
    };
    for (const Case& c : {Case{Method::Constant, 2.5}, Case{Method::Staircase, 3.0}}) {
        TempFolder folder;
        std::vector<FieldTexts> rows;
        // Seven lengths, 85, 91, …, 121, all on shaft 100. Constant stimuli show each 30 times.
        for (std::int32_t length = 85; length <= 121; length += 6) {
            rows.push_back(Row(100, length));
        }
        if (c.method == Method::Staircase) {
            // Only the row of 85 remains. The staircases choose the lengths themselves, so the
            // condition's two staircases cover the range.
            rows.resize(1);  // one condition: its two staircases
        }
        SessionRun run = SessionRun::Begin({rows, kDigest}, {"P01", 30, 77, c.method},
                                           folder.Path().string(), 1797390000);
        // The observer's seed is fixed, so the answers and the PSE found are the same on every
        // run.
        SimulatedObserver observer(104, 6, 0, 5);
        while (!run.Finished()) {
            run.Record(
                ForcedChoiceResponse(observer.AnswersLonger(run.CurrentTrial().comparisonLength)),
                500, 1797390000);
        }
        const ResultsFile file = ReadResultsFile(run.ResultsPath());
        const SessionSummary summary = Summarize(std::span(&file, 1));
        ASSERT_EQ(summary.conditions.size(), 1U);
        const std::vector<double>& statistics = summary.conditions[0].statistics;
        EXPECT_NEAR(statistics[0], 104, c.tolerance) << SpecOf(c.method).name;
        EXPECT_LT(statistics[1], statistics[0]);
        EXPECT_GT(statistics[2], statistics[0]);
        // The expected illusion is (104 - 100) / 100 × 100 = 4 %, within the same tolerance.
        EXPECT_NEAR(statistics[5], 4, c.tolerance) << SpecOf(c.method).name;
        if (c.method == Method::Staircase) {
            EXPECT_NEAR(statistics[6], 104, 4) << "reversal_pse";
        } else {
            // 7 rows × 30 repeats = 210 trials.
            EXPECT_EQ(summary.conditions[0].moments.n, rows.size() * 30);
        }
    }
}

}  // namespace
