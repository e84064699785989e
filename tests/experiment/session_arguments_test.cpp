// The command line of kestrin-session: every option, the summary form, and what is refused.
#include <gtest/gtest.h>

#include "experiment/session_arguments.h"

using namespace kestrin;

namespace {

SessionArguments Parse(std::vector<std::string> arguments) {
    return ParseSessionArguments(arguments);
}

TEST(SessionArguments, DefaultsAndEveryOption) {
    const SessionArguments defaults = Parse({});
    EXPECT_EQ(defaults.repeats, 2U);
    EXPECT_EQ(defaults.intervalMs, 500);
    EXPECT_FALSE(defaults.seed);
    EXPECT_FALSE(defaults.participant);

    const SessionArguments all = Parse({"--participant", "山田", "--plan=p.csv", "--repeats", "3",
                                        "--seed", "18446744073709551615", "--results", "out",
                                        "--interval=0", "--resume", "--lang", "en"});
    EXPECT_EQ(all.participant, "山田");
    EXPECT_EQ(all.plan, "p.csv");
    EXPECT_EQ(all.repeats, 3U);
    EXPECT_EQ(all.seed, 18446744073709551615ULL);
    EXPECT_EQ(all.results, "out");
    EXPECT_EQ(all.intervalMs, 0);
    EXPECT_TRUE(all.resume);
    EXPECT_EQ(all.lang, "en");
}

TEST(SessionArguments, SummaryTakesFilesAndAnOutput) {
    const SessionArguments summary = Parse({"--summary", "a.csv", "b.csv", "-o", "plot.svg"});
    EXPECT_TRUE(summary.summary);
    EXPECT_EQ(summary.summaryFiles, (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_EQ(summary.summaryOutput, "plot.svg");
}

TEST(SessionArguments, RefusesWhatFormsNoRequest) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--participant"},
             {"--repeats", "0"},
             {"--repeats", "two"},
             {"--repeats", "-1"},
             {"--seed", "18446744073709551616"},
             {"--seed", "-1"},
             {"--interval", "600001"},
             {"--lang", "fr"},
             {"--resume=yes"},
             {"--summary"},
             {"--summary", "a.csv", "-o", "plot.jpg"},
             {"--summary", "a.csv", "--participant", "P01"},
             {"a.csv"},
             {"-style", "fusion"},
             {"-platform", "xcb"},
         }) {
        EXPECT_THROW(Parse(arguments), EUsageError) << arguments.front();
    }
}

TEST(SessionArguments, MethodIsOneOfTheTablesNamesGivenOnce) {
    EXPECT_EQ(Parse({}).method, Method::Magnitude);
    EXPECT_EQ(Parse({"--method", "adjustment"}).method, Method::Adjustment);
    EXPECT_EQ(Parse({"--method=magnitude"}).method, Method::Magnitude);
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    for (const Case& c : {
             Case{{"--method", "Adjustment"},
                  "--method: 'Adjustment' is no method (magnitude, adjustment, constant, "
                  "staircase)"},
             Case{{"--method="},
                  "--method: '' is no method (magnitude, adjustment, constant, staircase)"},
             Case{{"--method"}, "--method needs a value"},
             Case{{"--method", "adjustment", "--method", "adjustment"}, "--method is given twice"},
             Case{{"--summary", "a.csv", "--method", "adjustment"},
                  "--summary takes only results files and -o"},
         }) {
        try {
            Parse(c.arguments);
            ADD_FAILURE() << c.message;
        } catch (const EUsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SessionArguments, HelpAndVersionWin) {
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"--version", "--participant", "P01"}).version);
}

}  // namespace
