// The command line of kestrin-session: every option, the summary form, and what is refused.
#include <gtest/gtest.h>

#include "experiment/session_arguments.h"

using namespace kestrin;

namespace {

SessionArguments Parse(std::vector<std::string> arguments) {
    // Taking the vector by value lets each test pass a braced list.
    return ParseSessionArguments(arguments);
}

TEST(SessionArguments, DefaultsAndEveryOption) {
    // Without options: 2 repeats, a 500 ms interval, and neither seed nor participant set.
    const SessionArguments defaults = Parse({});
    EXPECT_EQ(defaults.repeats, 2U);
    EXPECT_EQ(defaults.intervalMs, 500);
    EXPECT_FALSE(defaults.seed);
    EXPECT_FALSE(defaults.participant);

    // Both "--option value" and "--option=value" forms are accepted; the seed takes the largest
    // 64-bit value.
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
    // After --summary the bare arguments are results files, and -o names the output.
    const SessionArguments summary = Parse({"--summary", "a.csv", "b.csv", "-o", "plot.svg"});
    EXPECT_TRUE(summary.summary);
    EXPECT_EQ(summary.summaryFiles, (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_EQ(summary.summaryOutput, "plot.svg");
}

TEST(SessionArguments, RefusesWhatFormsNoRequest) {
    // Refused: unknown and valueless options, repeats that are not a whole number above 0, a seed
    // past the 64-bit range or negative, an interval over 600000, an unknown language, a value on
    // --resume, a summary without files or with a non-SVG output or other options, a bare file
    // without --summary, and single-dash options other than -o.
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
             // Method names must match exactly, case included; an empty value, a missing value and
             // a repeated option each have their own message, and --summary takes no method.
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

TEST(SessionArguments, TheStaircasesStopIsItsOwn) {
    const SessionArguments defaults = Parse({"--method", "staircase"});
    EXPECT_EQ(defaults.method, Method::Staircase);
    EXPECT_EQ(defaults.staircase.maxReversals, StaircaseSettings{}.maxReversals);
    EXPECT_EQ(defaults.staircase.maxTrials, StaircaseSettings{}.maxTrials);
    // The staircase options may come before --method; settings not given keep StaircaseSettings'
    // defaults.
    const SessionArguments set =
        Parse({"--reversals", "8", "--method=staircase", "--staircase-trials=1"});
    EXPECT_EQ(set.staircase.maxReversals, 8U);
    EXPECT_EQ(set.staircase.maxTrials, 1U);
    EXPECT_EQ(set.staircase.startPercent, StaircaseSettings{}.startPercent);
    // Reversals are accepted up to 1000 and staircase trials up to 10000; here the result must
    // equal kMaxStaircaseTrials.
    EXPECT_EQ(Parse({"--method", "staircase", "--reversals", "1000", "--staircase-trials", "10000"})
                  .staircase.maxTrials,
              kMaxStaircaseTrials);
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    for (const Case& c : {
             // Each case shows its own message: out of range, not a number, given twice, without
             // --method staircase, or --repeats beside a staircase.
             Case{{"--method", "staircase", "--reversals", "0"},
                  "--reversals: '0' is not a whole number from 1 to 1000"},
             Case{{"--method", "staircase", "--reversals", "1001"},
                  "--reversals: '1001' is not a whole number from 1 to 1000"},
             Case{{"--method", "staircase", "--staircase-trials", "10001"},
                  "--staircase-trials: '10001' is not a whole number from 1 to 10000"},
             Case{{"--method", "staircase", "--staircase-trials", "ten"},
                  "--staircase-trials: 'ten' is not a whole number from 1 to 10000"},
             Case{{"--method", "staircase", "--reversals", "4", "--reversals", "4"},
                  "--reversals is given twice"},
             Case{{"--reversals", "4"}, "--reversals belongs to --method staircase"},
             Case{{"--method", "constant", "--staircase-trials", "4"},
                  "--staircase-trials belongs to --method staircase"},
             Case{{"--repeats", "3", "--method", "staircase"},
                  "--repeats does not go with --method staircase: its staircases run until "
                  "--reversals or --staircase-trials stop them"},
         }) {
        try {
            Parse(c.arguments);
            ADD_FAILURE() << c.message;
        } catch (const EUsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // --repeats is refused only beside the staircase; with constant it is kept.
    EXPECT_EQ(Parse({"--method", "constant", "--repeats", "5"}).repeats, 5U);
}

TEST(SessionArguments, HelpAndVersionWin) {
    // --help and --version are recognised even beside other options.
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"--version", "--participant", "P01"}).version);
}

}  // namespace
