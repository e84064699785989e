// The method column and the method's columns in results files: every method's records written
// and read back as they were, the files before the method column read and kept in their form,
// and the cells a method's rules refuse.
#include <gtest/gtest.h>

#include "experiment/results_reader.h"
#include "experiment/session_plan.h"

using namespace kestrin;

namespace {

// The folder of the session fixtures comes from the build as a macro; the test of files without
// the method column reads one recorded session under it.
const std::string kFixtures = KESTRIN_SESSION_FIXTURES;

// Every common cell is fixed, so rows differ only in method, trial, response and method cells. The
// response must be a number's text, because responseValue is parsed from it with std::stod, which
// throws otherwise.
TrialRecord Record(Method method, std::size_t trial, std::string response,
                   std::vector<std::string> methodCells) {
    TrialRecord record;
    record.participant = "P01";
    record.trial = trial;
    record.condition = 2;
    // Condition 2 goes with conditions[1], the plan's second entry, so the condition's field
    // values fill the columns between condition and response.
    record.values = AllFieldValues(DrawnParams(BuiltinPlan().conditions[1]));
    record.response = std::move(response);
    record.responseValue = std::stod(record.response);
    record.rtMs = 2500;
    record.time = "2026-12-17T10:00:00+09:00";
    record.seed = 3;
    record.plan = "builtin";
    // The 32 shows up in the last cell of a row written without the method column, as
    // ",builtin,32".
    record.plannedTrials = 32;
    record.method = method;
    record.methodCells = std::move(methodCells);
    return record;
}

// The cells are given in the header's order: start_length, steps, adjust_ms. The response must be
// where the start and steps lead; for example, 120 with +1+1+10-1+10+10 makes 120 + 31 = 151.
TrialRecord Adjusted(std::size_t trial, std::string response, std::string start, std::string steps,
                     std::string ms = "2400") {
    return Record(Method::Adjustment, trial, std::move(response),
                  {std::move(start), std::move(steps), std::move(ms)});
}

// Holds the columns of every file, through method. Magnitude adds none, so this is also its whole
// header, and counted from one it puts response at column 17 and method at 23.
std::string Base() {
    return "participant,trial,condition,ShaftLength,ShaftWidth,FrameGrey,InnerGrey,FinGrey,"
           "FrameThickness,FinThickness,FinLength,FinAngle,PairGap,FigureKind,ComparisonLength,"
           "ComparisonHeight,response,rt_ms,time,seed,plan,planned_trials,method";
}

TEST(MethodResults, EveryMethodsHeaderEndsWithMethodAndItsColumns) {
    EXPECT_EQ(ResultsHeaderLine(Method::Magnitude), Base() + "\n");
    EXPECT_EQ(ResultsHeaderLine(Method::Adjustment), Base() + ",start_length,steps,adjust_ms\n");
}

TEST(MethodResults, EveryMethodsRecordsReadBackAsTheyWereWritten) {
    // Each inner list is one method's file, since one file holds one method. In the adjustment
    // rows, 140 with no steps stays at 140, and 395 + 4 makes 399, the top length, with adjust_ms
    // 0.
    for (const std::vector<TrialRecord>& rows : std::vector<std::vector<TrialRecord>>{
             {Record(Method::Magnitude, 1, "95.5", {}), Record(Method::Magnitude, 2, "120", {})},
             {Adjusted(1, "151", "120", "+1+1+10-1+10+10"), Adjusted(2, "140", "140", ""),
              Adjusted(3, "399", "395", "+4", "0")},
         }) {
        const Method method = rows.front().method;
        std::string text = ResultsHeaderLine(method);
        for (const TrialRecord& row : rows) {
            text += ResultsLine(row);
        }
        const ResultsFile file = ParseResultsText(text, "x.csv");
        EXPECT_EQ(file.method, method);
        EXPECT_TRUE(file.methodRecorded);
        ASSERT_EQ(file.trials.size(), rows.size());
        // The records read back are written out again, and the text must match byte for byte, so
        // the parser keeps every cell as written.
        std::string again = ResultsHeaderLine(method);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TrialRecord& read = file.trials[i];
            EXPECT_EQ(read.method, method);
            EXPECT_EQ(read.methodCells, rows[i].methodCells);
            EXPECT_EQ(read.response, rows[i].response);
            EXPECT_EQ(read.responseValue, rows[i].responseValue);
            again += ResultsLine(read);
        }
        EXPECT_EQ(again, text);
    }
    // MethodInteger and MethodText find a cell by its column name in the record's method. A
    // negative adjust_ms is read as given.
    const TrialRecord adjusted = Adjusted(1, "151", "120", "+1+1+10-1+10+10", "-5");
    EXPECT_EQ(MethodInteger(adjusted, "start_length"), 120);
    EXPECT_EQ(MethodInteger(adjusted, "adjust_ms"), -5);
    EXPECT_EQ(MethodText(adjusted, "steps"), "+1+1+10-1+10+10");
    // Only the method's own columns can be named: a common column such as response throws, and
    // magnitude has no columns, so any name throws.
    EXPECT_THROW(MethodText(adjusted, "response"), std::out_of_range);
    EXPECT_THROW(MethodInteger(Record(Method::Magnitude, 1, "1", {}), "start_length"),
                 std::out_of_range);
}

// Constant stimuli add no column, as magnitude estimation: their header alone reads as the
// first of the table's methods it fits, magnitude, until a row names its method.
TEST(MethodResults, AHeaderWithoutRowsTellsItsMethod) {
    // Constant's header is the same text as magnitude's, so without rows it can only be read as
    // magnitude. The header still names the method column, so methodRecorded is true.
    for (const MethodSpec& spec : kMethodSpecs) {
        const ResultsFile file = ParseResultsText(ResultsHeaderLine(spec.method), "x.csv");
        EXPECT_EQ(file.method, spec.method == Method::Constant ? Method::Magnitude : spec.method);
        EXPECT_TRUE(file.methodRecorded);
    }
}

// The files written before the method column (with and without planned_trials) are magnitude
// estimation, and their rows are written back without the column.
TEST(MethodResults, FilesBeforeTheMethodColumnAreMagnitudeAndKeepTheirForm) {
    // The fixture has neither planned_trials nor method, and its first row is written back with
    // its last cell at plan.
    const ResultsFile fixture = ReadResultsFile(kFixtures + "/P1_20261216-100000.csv");
    EXPECT_EQ(fixture.method, Method::Magnitude);
    EXPECT_FALSE(fixture.methodRecorded);
    EXPECT_EQ(fixture.columnCount, kUnplannedResultsColumnCount);
    ASSERT_FALSE(fixture.trials.empty());
    EXPECT_FALSE(fixture.trials.front().methodRecorded);
    EXPECT_EQ(ResultsLine(fixture.trials.front()),
              "P1,1,1,150,1,0,255,0,1,1,50,15,150,0,150,1,110,801,2026-12-16T10:00:01+09:00,42,"
              "builtin\n");

    // Dropping the last header cell, ",method", gives the form with planned_trials but no method
    // column.
    const std::string planned = Base().substr(0, Base().rfind(',')) + "\n";
    TrialRecord older = Record(Method::Magnitude, 1, "95.5", {});
    // With methodRecorded false, ResultsLine leaves out the method cell.
    older.methodRecorded = false;
    const std::string line = ResultsLine(older);
    EXPECT_TRUE(line.ends_with(",builtin,32\n")) << line;
    const ResultsFile file = ParseResultsText(planned + line, "old.csv");
    EXPECT_EQ(file.method, Method::Magnitude);
    EXPECT_FALSE(file.methodRecorded);
    // A file with planned_trials and no method is kResultsColumnCount wide, while the fixture is
    // kUnplannedResultsColumnCount wide.
    EXPECT_EQ(file.columnCount, kResultsColumnCount);
    ASSERT_EQ(file.trials.size(), 1U);
    EXPECT_EQ(file.trials.front().plannedTrials, 32U);
    EXPECT_EQ(ResultsLine(file.trials.front()), line);
}

TEST(MethodResults, RefusesCellsTheMethodsRulesRefuse) {
    const std::string magnitude = ResultsHeaderLine(Method::Magnitude);
    const std::string adjustment = ResultsHeaderLine(Method::Adjustment);
    // 150 with one step of +1 makes 151, so this row passes; each case below changes one thing
    // about it.
    const std::string good = ResultsLine(Adjusted(1, "151", "150", "+1"));
    // Only the first match is replaced, so the patterns carry their commas to reach the method
    // cell and no other. A pattern not found would make replace throw std::out_of_range.
    const auto replaced = [](std::string line, const std::string& from, const std::string& to) {
        return line.replace(line.find(from), from.size(), to);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // empty: any refusal
    };
    // The column numbers count from one: method 23, start_length 24, steps 25, adjust_ms 26. When
    // both the response and the start are 400, the response's column 17 is named.
    // 9223372036854775808 is 2^63, one past the largest signed 64-bit value. A response of 160 is
    // refused because 150 with +1+1 makes 152.
    for (const Case& c : {
             Case{"no method",
                  magnitude + replaced(ResultsLine(Record(Method::Magnitude, 1, "9", {})),
                                       ",magnitude", ",Magnitude"),
                  "x.csv: line 2, column 23: no method (magnitude, adjustment, constant, "
                  "staircase) ('Magnitude')"},
             Case{"another method than the header's columns",
                  adjustment + replaced(good, ",adjustment,", ",magnitude,"),
                  "x.csv: line 2, column 23: the header's columns are those of adjustment "
                  "('magnitude')"},
             Case{"adjustment's cell under a magnitude header",
                  magnitude + ResultsLine(Record(Method::Adjustment, 1, "9", {})),
                  "x.csv: line 2, column 23: the header's columns are those of magnitude "
                  "('adjustment')"},
             Case{"methods mixed in one file",
                  adjustment + good +
                      replaced(ResultsLine(Adjusted(2, "150", "150", "")), ",adjustment,",
                               ",magnitude,"),
                  "x.csv: line 3, column 23: method magnitude after adjustment in the first row "
                  "('magnitude')"},
             Case{"a magnitude row in an adjustment file",
                  adjustment + good + ResultsLine(Record(Method::Magnitude, 2, "9", {})), ""},
             Case{"method columns without the method column",
                  replaced(adjustment, ",method,", ",") + replaced(good, ",adjustment,", ","),
                  "x.csv: line 1: not the header of a results file"},
             Case{"a method column missing", replaced(adjustment, ",adjust_ms", ""), ""},
             Case{"bad steps", adjustment + ResultsLine(Adjusted(1, "150", "150", "+0")),
                  "x.csv: line 2, column 25: not a value of column steps ('+0')"},
             Case{"steps without signs", adjustment + ResultsLine(Adjusted(1, "152", "150", "1+1")),
                  ""},
             Case{"start not a whole number",
                  adjustment + ResultsLine(Adjusted(1, "151", "150.0", "+1")),
                  "x.csv: line 2, column 24: not a whole number ('150.0')"},
             Case{"adjust_ms not a whole number",
                  adjustment + ResultsLine(Adjusted(1, "151", "150", "+1", "2.5")),
                  "x.csv: line 2, column 26: not a whole number ('2.5')"},
             Case{"adjust_ms beyond 64 bits",
                  adjustment + ResultsLine(Adjusted(1, "151", "150", "+1", "9223372036854775808")),
                  ""},
             Case{"start beyond the panel", adjustment + ResultsLine(Adjusted(1, "400", "400", "")),
                  "x.csv: line 2, column 17: not a length from 1 to 399 ('400')"},
             Case{"start of zero", adjustment + ResultsLine(Adjusted(1, "1", "0", "+1")),
                  "x.csv: line 2, column 24: not a length from 1 to 399 ('0')"},
             Case{"response not a whole length",
                  adjustment + ResultsLine(Adjusted(1, "150.5", "150", "")),
                  "x.csv: line 2, column 17: not a length from 1 to 399 ('150.5')"},
             Case{"response not where the steps lead",
                  adjustment + ResultsLine(Adjusted(1, "160", "150", "+1+1")),
                  "x.csv: line 2, column 17: start_length 150 and the steps make 152 ('160')"},
         }) {
        // An accepted text fails the case. An exception of another type is not caught, so the test
        // fails on it.
        try {
            ParseResultsText(c.text, "x.csv");
            ADD_FAILURE() << c.name;
        } catch (const ENotResultsFile& error) {
            if (!c.message.empty()) {
                EXPECT_EQ(error.what(), c.message) << c.name;
            }
        }
    }
}

}  // namespace
