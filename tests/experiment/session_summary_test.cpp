// The summary numbers from fixture files: one participant's answers, and two participants pooled
// by their means; different plans refused. Adjustment's numbers against values worked out by hand
// (t(0.975, 1) = tan(0.475 pi), t(0.975, 2) = 0.95 / sqrt(2 * 0.975 * 0.025)); files of different
// methods summarised apart.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "experiment/session_plan.h"
#include "experiment/session_summary.h"

using namespace kestrin;

namespace {

const std::string kFixtures = KESTRIN_SESSION_FIXTURES;

ResultsFile Fixture(const char* name) {
    return ReadResultsFile(kFixtures + "/" + name);
}

// Sample spread with n - 1: the mean is 5, the squared deviations sum to 9+1+1+1+0+0+4+16 = 32, so
// sd = sqrt(32 / 7) = 2.1381 and se = sd / sqrt(8); a single value leaves n - 1 = 0, so sd and se
// come out NaN.
TEST(Describe, GivesSampleSdAndSe) {
    const std::vector<double> values{2, 4, 4, 4, 5, 5, 7, 9};
    const Moments moments = Describe(values);
    EXPECT_EQ(moments.n, 8U);
    EXPECT_DOUBLE_EQ(moments.mean, 5);
    EXPECT_NEAR(moments.sd, 2.138089935, 1e-9);
    EXPECT_NEAR(moments.se, 2.138089935 / std::sqrt(8.0), 1e-9);
    const std::vector<double> one{3};
    EXPECT_TRUE(std::isnan(Describe(one).sd));
    EXPECT_TRUE(std::isnan(Describe(one).se));
}

// One file is not pooled, so the count column is "n", the trials of each condition; sd 7.0711 = 10
// / sqrt(2) means the two answers of condition 1 lie 10 apart, giving se = 7.0711 / sqrt(2) = 5.
TEST(SessionSummary, DescribesOneParticipantsAnswers) {
    const std::vector<ResultsFile> files{Fixture("P1_20261216-100000.csv")};
    const SessionSummary summary = Summarize(files);
    EXPECT_FALSE(summary.pooled);
    EXPECT_EQ(SummaryCsv(summary),
              "condition,FigureKind,FinAngle,n,mean,sd,se,veridical\n"
              "1,0,15,2,115,7.0711,5,100\n"
              "5,1,15,2,93,4.2426,3,100\n");
}

// Pooled, each participant adds one mean and the count column becomes "participants": P1's means
// are 115 and 93, so the pooled 122.5 and 91.5 put P2 at 130 and 90, and sd 10.6066 = 15 /
// sqrt(2), 2.1213 = 3 / sqrt(2).
TEST(SessionSummary, PoolsParticipantsByTheirMeans) {
    const std::vector<ResultsFile> files{Fixture("P1_20261216-100000.csv"),
                                         Fixture("P2_20261216-110000.csv")};
    const SessionSummary summary = Summarize(files);
    EXPECT_TRUE(summary.pooled);
    EXPECT_EQ(summary.participantCount, 2U);
    EXPECT_EQ(SummaryCsv(summary),
              "condition,FigureKind,FinAngle,participants,mean,sd,se,veridical\n"
              "1,0,15,2,122.5,10.6066,7.5,100\n"
              "5,1,15,2,91.5,2.1213,1.5,100\n");
}

// Giving trials 1 and 3 a shaft of 200 makes ShaftLength vary, so it joins the shown fields; those
// trials form the second condition, whose veridical becomes 100 * 200 / 150 = 133.33, the shaft
// scaled so that 150 gives 100.
TEST(SessionSummary, ShowsEveryOtherFieldThatVaries) {
    ResultsFile file = Fixture("P1_20261216-100000.csv");
    file.trials[1].values[static_cast<std::size_t>(Field::ShaftLength)] = 200;
    file.trials[3].values[static_cast<std::size_t>(Field::ShaftLength)] = 200;
    const SessionSummary summary = Summarize(std::span(&file, 1));
    EXPECT_EQ(summary.shown,
              (std::vector<Field>{Field::FigureKind, Field::FinAngle, Field::ShaftLength}));
    EXPECT_DOUBLE_EQ(summary.conditions[1].veridical, 100.0 * 200 / 150);
}

TEST(SessionSummary, RefusesToPoolDifferentPlans) {
    const std::vector<ResultsFile> files{Fixture("P1_20261216-100000.csv"),
                                         Fixture("P3_other_plan.csv")};
    EXPECT_THROW(Summarize(files), EMixedPlans);
}

// Rewrites the plan cell of every trial, so the file reads as one run under that plan.
ResultsFile WithPlanCells(ResultsFile file, const std::string& plan) {
    for (TrialRecord& trial : file.trials) {
        trial.plan = plan;
    }
    return file;
}

// Plans are compared by identity, not by cell text: plain "builtin" pools with today's built-in
// digest, but a "builtin:" identity of another design is refused as a mixed plan.
TEST(SessionSummary, PoolsPlainBuiltinFilesWithTodaysBuiltinDesignOnly) {
    const ResultsFile plain = Fixture("P1_20261216-100000.csv");
    ASSERT_EQ(plain.trials.front().plan, "builtin");
    const std::vector<ResultsFile> same{
        plain, WithPlanCells(Fixture("P2_20261216-110000.csv"), BuiltinPlan().digest)};
    EXPECT_EQ(Summarize(same).participantCount, 2U);
    const std::vector<ResultsFile> other{
        plain, WithPlanCells(Fixture("P2_20261216-110000.csv"), "builtin:" + std::string(64, 'e'))};
    EXPECT_THROW(Summarize(other), EMixedPlans);
}

// Numbers keep at most four decimals with trailing zeros trimmed; NaN leaves an empty cell, and
// -0.00001 rounds to zero and shows as "0", never "-0".
TEST(SummaryNumber, TrimsAndLeavesUndefinedEmpty) {
    EXPECT_EQ(SummaryNumber(100), "100");
    EXPECT_EQ(SummaryNumber(2.5), "2.5");
    EXPECT_EQ(SummaryNumber(1.0 / 3), "0.3333");
    EXPECT_EQ(SummaryNumber(std::nan("")), "");
    EXPECT_EQ(SummaryNumber(-0.00001), "0");
}

// Whatever the size, the text reads back as the number rounded to four decimals, exactly.
TEST(SummaryNumber, ReadsBackAsTheSameDouble) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c :
         {Case{5e79, "5e+79"}, Case{1.7976931348623157e308, "1.7976931348623157e+308"},
          Case{123456789.98765, "123456789.9877"}, Case{1e9, "1000000000"}}) {
        // Large values take exponent form; 123456789.98765 rounds at the fourth decimal to
        // 123456789.9877.
        const std::string text = SummaryNumber(c.value);
        EXPECT_EQ(text, c.text);
        double back = 0;
        // from_chars parses the text back, and the double must equal the one parsed from the
        // expected text, exactly.
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, std::stod(c.text)) << text;
    }
}

// The three values sum to 4.9e308, above the largest double (about 1.8e308), so the finite mean
// 1.6333e308 is expected only if Describe never forms that plain sum; the deviations 6.667e306,
// 6.667e306 and -1.333e307 give sd = 1.1547e307.
TEST(Describe, StaysFiniteForTheLargestNumbers) {
    const std::vector<double> huge{1.7e308, 1.7e308, 1.5e308};
    const Moments moments = Describe(huge);
    EXPECT_DOUBLE_EQ(moments.mean, 1.6333333333333333e308);
    EXPECT_NEAR(moments.sd / 1.1547005383792515e307, 1, 1e-12);
}

// Keeps the participant but moves the file and sets every trial's seed to 43, unlike the fixture's
// 42, so it counts as a second session of the same participant.
ResultsFile AnotherSession(ResultsFile file, std::string path) {
    file.path = std::move(path);
    for (TrialRecord& trial : file.trials) {
        trial.seed = 43;
    }
    return file;
}

// A session is known by participant and seed, not by path: the very same file and a copy elsewhere
// are both refused, and the message names the first file and the repeated one.
TEST(SessionSummary, RefusesTheSameSessionTwice) {
    const ResultsFile p1 = Fixture("P1_20261216-100000.csv");
    ResultsFile copy = p1;
    copy.path = "/elsewhere/P1_copy.csv";
    for (const ResultsFile& again : {p1, copy}) {
        const std::vector<ResultsFile> files{p1, Fixture("P2_20261216-110000.csv"), again};
        try {
            Summarize(files);
            ADD_FAILURE() << again.path;
        } catch (const ESameSession& error) {
            EXPECT_EQ(error.what(), p1.path + " and " + again.path +
                                        " hold the same session (participant P1, seed 42)");
        }
    }
}

// Two sessions of one participant are refused unless poolSessions is set; then they count as one
// participant, so the summary is not pooled and condition 1 holds 2 + 2 = 4 trials.
TEST(SessionSummary, PoolsTwoSessionsOfOneParticipantOnlyWhenAsked) {
    const std::vector<ResultsFile> files{
        Fixture("P1_20261216-100000.csv"),
        AnotherSession(Fixture("P1_20261216-100000.csv"), "b.csv")};
    try {
        Summarize(files);
        ADD_FAILURE();
    } catch (const ESameParticipant& error) {
        EXPECT_EQ(error.what(), files[0].path + " and b.csv are two sessions of participant P1");
    }
    const SessionSummary summary = Summarize(files, {.poolSessions = true});
    EXPECT_FALSE(summary.pooled);
    EXPECT_EQ(summary.conditions.front().moments.n, 4U);
}

TEST(SessionSummary, LeavesOutFilesWithoutAnswersAndRefusesNoAnswerAtAll) {
    // A header line with no rows parses to a file with no trials, like an aborted session.
    const ResultsFile empty = ParseResultsText(ResultsHeaderLine(Method::Magnitude), "aborted.csv");
    const std::vector<ResultsFile> files{empty, Fixture("P1_20261216-100000.csv")};
    const SessionSummary summary = Summarize(files);
    // The empty file is listed in leftOut, and only P1's two conditions remain; with nothing else,
    // ENoAnswers is thrown.
    EXPECT_EQ(summary.leftOut, std::vector<std::string>{"aborted.csv"});
    EXPECT_EQ(summary.conditions.size(), 2U);
    try {
        Summarize(std::span(&empty, 1));
        ADD_FAILURE();
    } catch (const ENoAnswers& error) {
        EXPECT_STREQ(error.what(), "no answers to summarise in aborted.csv");
    }
}

// Closed forms check the low degrees of freedom: for df 1 the quantile is tan(pi (p - 0.5)), so p
// 0.975 gives tan(0.475 pi); p 0.5 gives 0 and p 0.025 the negative of p 0.975. p of 0 or 1, df 0
// and a NaN p give NaN.
TEST(StudentTQuantile, MatchesTheClosedFormsAndTheTables) {
    struct Case {
        double p;
        double df;
        double t;
        double within;
    };
    for (const Case& c : {
             Case{0.975, 1, std::tan(0.475 * std::acos(-1.0)), 1e-9},
             Case{0.975, 2, 0.95 / std::sqrt(2 * 0.975 * 0.025), 1e-9},
             Case{0.975, 3, 3.182446305, 1e-8},
             Case{0.975, 10, 2.228138852, 1e-8},
             Case{0.975, 30, 2.042272456, 1e-8},
             Case{0.975, 100, 1.983971519, 1e-8},
             Case{0.975, 100000, 1.959986, 1e-5},
             Case{0.5, 4, 0, 1e-12},
             Case{0.025, 2, -0.95 / std::sqrt(2 * 0.975 * 0.025), 1e-9},
             Case{0.995, 5, 4.032142984, 1e-8},
         }) {
        EXPECT_NEAR(StudentTQuantile(c.p, c.df), c.t, c.within) << c.p << " " << c.df;
    }
    for (const auto& [p, df] :
         {std::pair{0.0, 2.0}, {1.0, 2.0}, {0.975, 0.0}, {std::nan(""), 2.0}}) {
        EXPECT_TRUE(std::isnan(StudentTQuantile(p, df))) << p << " " << df;
    }
}

// An adjustment file of the built-in plan: each row (condition, final length) confirmed at its
// start.
ResultsFile Adjusted(const std::string& participant, std::uint64_t seed,
                     const std::vector<std::pair<std::size_t, std::int32_t>>& rows) {
    // Rows are written with ResultsLine under the method's header and parsed back, so the file
    // passes through the same reader as one on disk.
    std::string text = ResultsHeaderLine(Method::Adjustment);
    std::size_t trial = 0;
    for (const auto& [condition, length] : rows) {
        TrialRecord record;
        record.participant = participant;
        record.trial = ++trial;
        record.condition = condition;
        // Condition numbers start at 1, so condition c takes the drawn values of the built-in
        // plan's row c - 1.
        record.values = AllFieldValues(DrawnParams(BuiltinPlan().conditions[condition - 1]));
        record.response = std::to_string(length);
        record.time = "2026-12-17T10:00:00+09:00";
        record.seed = seed;
        record.plan = "builtin";
        record.plannedTrials = 32;
        record.method = Method::Adjustment;
        record.methodCells = {std::to_string(length), "", "1000"};
        text += ResultsLine(record);
    }
    // The file is named after the participant, which is why messages show it as A1.csv.
    return ParseResultsText(text, participant + ".csv");
}

// Condition 1 (shaft 150): 160, 170, 150: PSE 160, SD 10, SE 10 / sqrt(3) = 5.7735,
// CI 160 -/+ 4.3027 * 5.7735 = 24.8414; illusion (160 - 150) / 150 = 6.6667 %. Condition 5: one
// trial, so no SD, SE or CI: empty cells.
TEST(SessionSummary, AdjustmentGivesThePseItsSpreadAndTheIllusion) {
    const std::vector<ResultsFile> files{
        Adjusted("A1", 1, {{1, 160}, {5, 140}, {1, 170}, {1, 150}})};
    const SessionSummary summary = Summarize(files);
    EXPECT_EQ(summary.method, Method::Adjustment);
    EXPECT_FALSE(summary.pooled);
    // The t quantile for df 2 is 4.3027, which gives 135.1586 and 184.8414; condition 5's one
    // trial leaves sd, se and both ends empty, and 140 is (140 - 150) / 150 = -6.6667 %.
    EXPECT_EQ(SummaryCsv(summary),
              "condition,FigureKind,FinAngle,n,pse,sd,se,ci_low,ci_high,illusion_percent\n"
              "1,0,15,3,160,10,5.7735,135.1586,184.8414,6.6667\n"
              "5,1,15,1,140,,,,,-6.6667\n");
    EXPECT_EQ(SummaryHeader(summary).back(), "illusion_percent");
    ASSERT_EQ(summary.conditions.size(), 2U);
    EXPECT_EQ(summary.conditions[0].moments.n, 3U);
    // Each condition carries one statistic per adjustment summary column.
    EXPECT_EQ(summary.conditions[0].statistics.size(), kAdjustmentSummaryColumns.size());
}

// Pooled, each participant counts once with their PSE: condition 1 160 (A1) and 152 (A2): mean
// 156, SD sqrt(32) = 5.6569, SE 4, CI 156 -/+ 12.7062 * 4 = 50.8248, illusion 4 %; condition 5
// 140 and 148 (the mean of 146 and 150).
TEST(SessionSummary, AdjustmentPoolsParticipantsByTheirPses) {
    const std::vector<ResultsFile> files{
        Adjusted("A1", 1, {{1, 160}, {5, 140}, {1, 170}, {1, 150}}),
        Adjusted("A2", 2, {{5, 146}, {1, 150}, {1, 154}, {5, 150}})};
    const SessionSummary summary = Summarize(files);
    EXPECT_TRUE(summary.pooled);
    // Condition 5 pools 140 and 148 to 144, deviations of 4 each giving sd sqrt(32) and se 4, and
    // (144 - 150) / 150 = -4 %.
    EXPECT_EQ(SummaryCsv(summary),
              "condition,FigureKind,FinAngle,participants,pse,sd,se,ci_low,ci_high,"
              "illusion_percent\n"
              "1,0,15,2,156,5.6569,4,105.1752,206.8248,4\n"
              "5,1,15,2,144,5.6569,4,93.1752,194.8248,-4\n");
}

TEST(SessionSummary, MethodsAreSummarisedApart) {
    const ResultsFile magnitude = Fixture("P1_20261216-100000.csv");
    const ResultsFile adjustment = Adjusted("A1", 1, {{1, 160}, {5, 140}});
    const ResultsFile emptyAdjustment =
        ParseResultsText(ResultsHeaderLine(Method::Adjustment), "e.csv");
    const std::vector<ResultsFile> files{adjustment, magnitude};
    try {
        Summarize(files);
        ADD_FAILURE();
    } catch (const EMixedMethods& error) {
        // The message names the first file of each method met, in file order.
        EXPECT_EQ(error.what(), "different methods are summarised apart: A1.csv (adjustment) and " +
                                    magnitude.path + " (magnitude)");
    }
    // SummarizeByMethod lists magnitude before adjustment even though the adjustment file comes
    // first, and each summary equals that method's files summarised alone.
    const std::vector<SessionSummary> both = SummarizeByMethod(files);
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[0].method, Method::Magnitude);
    EXPECT_EQ(SummaryCsv(both[0]), SummaryCsv(Summarize(std::span(&magnitude, 1))));
    EXPECT_EQ(both[1].method, Method::Adjustment);
    EXPECT_EQ(SummaryCsv(both[1]), SummaryCsv(Summarize(std::span(&adjustment, 1))));

    // A file without answers is left out of its method's summary, or of the first when its method
    // has none.
    const std::vector<ResultsFile> withEmpty{magnitude, emptyAdjustment};
    const std::vector<SessionSummary> one = SummarizeByMethod(withEmpty);
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one[0].method, Method::Magnitude);
    EXPECT_EQ(one[0].leftOut, std::vector<std::string>{"e.csv"});
    // Here adjustment has answers of its own, so e.csv is left out of the adjustment summary, the
    // second, not the magnitude one.
    const std::vector<ResultsFile> emptyToo{adjustment, emptyAdjustment, magnitude};
    const std::vector<SessionSummary> two = SummarizeByMethod(emptyToo);
    ASSERT_EQ(two.size(), 2U);
    EXPECT_TRUE(two[0].leftOut.empty());
    EXPECT_EQ(two[1].leftOut, std::vector<std::string>{"e.csv"});
    // A lone file without answers leaves no summary at all, so ENoAnswers is thrown.
    EXPECT_THROW(SummarizeByMethod(std::span(&emptyAdjustment, 1)), ENoAnswers);
}

}  // namespace
