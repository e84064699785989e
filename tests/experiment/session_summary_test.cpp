// The summary numbers from fixture files: one participant's answers, and two participants pooled
// by their means; different plans refused.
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

TEST(SessionSummary, DescribesOneParticipantsAnswers) {
    const std::vector<ResultsFile> files{Fixture("P1_20261216-100000.csv")};
    const SessionSummary summary = Summarize(files);
    EXPECT_FALSE(summary.pooled);
    EXPECT_EQ(SummaryCsv(summary),
              "condition,FigureKind,FinAngle,n,mean,sd,se,veridical\n"
              "1,0,15,2,115,7.0711,5,100\n"
              "5,1,15,2,93,4.2426,3,100\n");
}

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

ResultsFile WithPlanCells(ResultsFile file, const std::string& plan) {
    for (TrialRecord& trial : file.trials) {
        trial.plan = plan;
    }
    return file;
}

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
        const std::string text = SummaryNumber(c.value);
        EXPECT_EQ(text, c.text);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, std::stod(c.text)) << text;
    }
}

TEST(Describe, StaysFiniteForTheLargestNumbers) {
    const std::vector<double> huge{1.7e308, 1.7e308, 1.5e308};
    const Moments moments = Describe(huge);
    EXPECT_DOUBLE_EQ(moments.mean, 1.6333333333333333e308);
    EXPECT_NEAR(moments.sd / 1.1547005383792515e307, 1, 1e-12);
}

ResultsFile AnotherSession(ResultsFile file, std::string path) {
    file.path = std::move(path);
    for (TrialRecord& trial : file.trials) {
        trial.seed = 43;
    }
    return file;
}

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
    const ResultsFile empty = ParseResultsText(ResultsHeaderLine(Method::Magnitude), "aborted.csv");
    const std::vector<ResultsFile> files{empty, Fixture("P1_20261216-100000.csv")};
    const SessionSummary summary = Summarize(files);
    EXPECT_EQ(summary.leftOut, std::vector<std::string>{"aborted.csv"});
    EXPECT_EQ(summary.conditions.size(), 2U);
    try {
        Summarize(std::span(&empty, 1));
        ADD_FAILURE();
    } catch (const ENoAnswers& error) {
        EXPECT_STREQ(error.what(), "no answers to summarise in aborted.csv");
    }
}

}  // namespace
