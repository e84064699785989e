// The results file on the disk: its name, its header from the start, one synced line per answer,
// no file ever overwritten, and the reader that drops a torn last line and refuses other files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "experiment/results_reader.h"
#include "experiment/results_writer.h"
#include "experiment/session_plan.h"
#include "save/file_save.h"
#include "tests/temp_folder.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// Folder of sample results files, fixed at build time; the reader tests read or copy files from it
// by name.
const std::string kFixtures = KESTRIN_SESSION_FIXTURES;

// Builds a row the reader accepts as condition 3 of the built-in plan: the field values are the
// ones that plan's condition draws, plannedTrials is 32, and the seed is the largest 64-bit value,
// so the round trip through text must keep every digit.
TrialRecord Answered(std::size_t trial, const std::string& response) {
    TrialRecord record;
    record.participant = "山田";
    record.trial = trial;
    record.condition = 3;
    // Condition numbers in a row count from 1, so condition 3 takes its values from conditions[2].
    const TStimulusParams planned = DrawnParams(BuiltinPlan().conditions[2]);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        record.values[i] = FieldValue(planned, static_cast<Field>(i));
    }
    record.response = response;
    record.rtMs = 1234;
    record.time = "2026-12-16T10:00:00+09:00";
    record.seed = 18446744073709551615ULL;
    record.plan = "builtin";
    record.plannedTrials = 32;
    return record;
}

// Same row with plannedTrials 0, the value the reader gives rows of files written before the
// planned_trials column; under the full header such a row is refused.
TrialRecord Unplanned(std::size_t trial) {
    TrialRecord record = Answered(trial, "1");
    record.plannedTrials = 0;
    return record;
}

// The header without its last columns: that of the files written before them.
std::string HeaderWithout(std::size_t columns) {
    std::string header = ResultsHeaderLine(Method::Magnitude);
    // Each pass cuts the header at its last comma and puts the newline back, so HeaderWithout(2)
    // drops method and then planned_trials.
    for (std::size_t i = 0; i < columns; ++i) {
        header = header.substr(0, header.rfind(',')) + "\n";
    }
    return header;
}

TEST(ResultsFormat, NamesTheFileAfterParticipantAndStart) {
    // Setting TZ and calling tzset fixes the local zone, so the start second gives the same name
    // and ISO stamp on every machine.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    // 2026-12-16 03:04:05 UTC is 12:04:05 in Tokyo.
    const std::time_t start = 1797390245;
    EXPECT_EQ(ResultsFileName("P01", start), "P01_20261216-120405.csv");
    EXPECT_EQ(IsoLocalTime(start), "2026-12-16T12:04:05+09:00");
    // The participant part is everything before the stamp, underscores included; a name with no
    // stamp, or with anything after .csv, gives an empty participant.
    EXPECT_EQ(ParticipantOfFileName("a_b_20261216-120405.csv"), "a_b");
    EXPECT_EQ(ParticipantOfFileName("P01_notes.csv"), "");
    EXPECT_EQ(ParticipantOfFileName("P01_20261216-120405.csv.bak"), "");
    // Only the .csv extension goes; the folder stays, so the stem can take other endings.
    EXPECT_EQ(ResultsStem("/x/P01_20261216-120405.csv"), "/x/P01_20261216-120405");
}

TEST(ResultsFormat, HeaderHasTheColumnsInOrder) {
    // 23 columns: participant, trial and condition, the 13 stimulus fields in Field order, then
    // response, rt_ms, time, seed, plan, planned_trials and method.
    EXPECT_EQ(
        ResultsHeaderLine(Method::Magnitude),
        "participant,trial,condition,ShaftLength,ShaftWidth,FrameGrey,InnerGrey,FinGrey,"
        "FrameThickness,FinThickness,FinLength,FinAngle,PairGap,FigureKind,"
        "ComparisonLength,ComparisonHeight,response,rt_ms,time,seed,plan,planned_trials,method\n");
}

TEST(ResultsWriter, WritesTheHeaderAtOnceAndEachAnswerAsOneLine) {
    TempFolder folder;
    // Two folder levels that do not exist yet: Create must make both before it makes the file.
    const std::string results = (folder.Path() / "new" / "deeper").string();
    ResultsWriter writer = ResultsWriter::Create(results, "山田", 1797390245, Method::Magnitude);
    // The header is on disk before any Append, so a session stopped before its first answer still
    // leaves a file the reader knows.
    EXPECT_EQ(ReadText(writer.Path()), ResultsHeaderLine(Method::Magnitude));
    writer.Append(Answered(1, "120"));
    writer.Append(Answered(2, "95.5"));
    // Reading back through the reader checks that Append and ParseResultsText agree on every
    // column, including the response parsed as a number.
    const ResultsFile file = ReadResultsFile(writer.Path());
    ASSERT_EQ(file.trials.size(), 2U);
    EXPECT_EQ(file.trials[1].response, "95.5");
    EXPECT_DOUBLE_EQ(file.trials[1].responseValue, 95.5);
    EXPECT_EQ(file.trials[0].participant, "山田");
    EXPECT_EQ(file.trials[0].seed, 18446744073709551615ULL);
    EXPECT_EQ(file.trials[0].values[static_cast<std::size_t>(Field::FinAngle)], 45);
    EXPECT_EQ(file.trials[0].plannedTrials, 32U);
    EXPECT_FALSE(file.tornLineDropped);
}

TEST(ResultsWriter, NeverOpensAnExistingFile) {
    TempFolder folder;
    // A file already holds the name Create would give for this participant and start second.
    const std::string taken = folder.File(ResultsFileName("P01", 1797390245));
    WriteText(taken, "someone else's data\n");
    ResultsWriter writer =
        ResultsWriter::Create(folder.Path().string(), "P01", 1797390245, Method::Magnitude);
    // Create moves on to the name of the next second, 1797390246, and leaves the existing file's
    // text as it was.
    EXPECT_NE(writer.Path(), taken);
    EXPECT_EQ(std::filesystem::path(writer.Path()).filename(), ResultsFileName("P01", 1797390246));
    EXPECT_EQ(ReadText(taken), "someone else's data\n");
}

TEST(ResultsWriter, ReportsAFolderItCannotWriteIn) {
    TempFolder folder;
    // A plain file stands where the results folder should be, so Create cannot make a folder there
    // and must throw rather than write.
    WriteText(folder.File("plain"), "");
    EXPECT_THROW(ResultsWriter::Create(folder.File("plain"), "P01", 0, Method::Magnitude),
                 EFCreateError);
}

TEST(ResultsReader, DropsATornLastLineAndReopeningCutsItOff) {
    TempFolder folder;
    const std::string path = folder.File("P1_20261216-100000.csv");
    // The torn fixture holds the four whole rows of the clean fixture plus part of a fifth line.
    std::filesystem::copy_file(kFixtures + "/P1_torn.csv", path);
    const ResultsFile file = ReadResultsFile(path);
    EXPECT_TRUE(file.tornLineDropped);
    ASSERT_EQ(file.trials.size(), 4U);
    EXPECT_EQ(file.trials.back().response, "96");

    // keptBytes is the length of the whole lines; Reopen cuts the file there, so the next row
    // starts on a line of its own.
    ResultsWriter writer = ResultsWriter::Reopen(path, file.keptBytes);
    // A copy of the first row renumbered 5 stays valid: same participant, plan and condition
    // values, and the trial follows 4.
    TrialRecord fifth = file.trials.front();
    fifth.trial = 5;
    writer.Append(fifth);
    // After the cut and one Append, the file is the clean fixture plus exactly the new line.
    EXPECT_EQ(ReadText(path), ReadText(kFixtures + "/P1_20261216-100000.csv") + ResultsLine(fifth));
}

TEST(ResultsReader, RefusesFilesOfAnotherFormat) {
    const std::string header = ResultsHeaderLine(Method::Magnitude);
    const std::string good = ResultsLine(Answered(1, "120"));
    // Header of a file written before planned_trials and method.
    const std::string oldHeader = HeaderWithout(2);
    TrialRecord morePlanned = Answered(2, "1");
    morePlanned.plannedTrials = 48;
    std::string otherParticipant = ResultsLine(Answered(2, "1"));
    // The replaced length is the name's size in bytes as UTF-8, not in characters, so the whole
    // name goes.
    otherParticipant.replace(0, std::string("山田").size(), "X");
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {
             // Each case breaks one rule: a header of 20 columns matches no known width, a full
             // row under the older header has the wrong cell count, planned trials must be above 0
             // and the same on every row, trials must start at 1, every row must name one
             // participant, responses must be plain ASCII numbers, an open quote leaves no CSV,
             // and the plan cell takes only the forms ReadsEveryFormOfPlanCell accepts.
             Case{"empty", ""},
             Case{"another header", "a,b,c\n1,2,3\n"},
             Case{"header with a column missing", oldHeader.substr(0, oldHeader.rfind(',')) + "\n"},
             Case{"row without planned trials", header + ResultsLine(Unplanned(1))},
             Case{"row with planned trials in an older file", oldHeader + good},
             Case{"planned trials zero",
                  header + std::string(good).replace(good.find(",32,"), 4, ",0,")},
             Case{"planned trials change", header + good + ResultsLine(morePlanned)},
             Case{"short row", header + "山田,1,3\n"},
             Case{"response not a number",
                  header + std::string(good).replace(good.find(",120,"), 5, ",abc,")},
             Case{"full-width response",
                  header + std::string(good).replace(good.find(",120,"), 5, ",１２０,")},
             Case{"trial out of order", header + ResultsLine(Answered(2, "1"))},
             Case{"another participant", header + good + otherParticipant},
             Case{"no CSV", header + "\"open\n"},
             Case{"plan neither digest nor builtin",
                  header + std::string(good).replace(good.find(",builtin"), 8, ",built-in")},
             Case{"builtin: without a digest",
                  header + std::string(good).replace(good.find(",builtin"), 8, ",builtin:abc")},
         }) {
        // The case name is printed on failure, so the broken rule shows at once.
        EXPECT_THROW(ParseResultsText(c.text, "x.csv"), ENotResultsFile) << c.name;
    }
}

TEST(ResultsReader, ReadsFilesWrittenBeforeThePlannedTrials) {
    TrialRecord unplanned = Unplanned(1);
    // A file without the method column records no method, so the row written for it must say so
    // too.
    unplanned.methodRecorded = false;
    // Two columns fewer is a file written before planned_trials and method; it is read with
    // plannedTrials 0 and its own column count.
    const ResultsFile file = ParseResultsText(HeaderWithout(2) + ResultsLine(unplanned), "old.csv");
    ASSERT_EQ(file.trials.size(), 1U);
    EXPECT_EQ(file.trials[0].plannedTrials, 0U);
    EXPECT_EQ(file.columnCount, kUnplannedResultsColumnCount);
    // The clean fixture is a file of that older width as well.
    EXPECT_EQ(ReadResultsFile(kFixtures + "/P1_20261216-100000.csv").trials.size(), 4U);
}

TEST(ResultsReader, ReadsEveryFormOfPlanCell) {
    // The three accepted plan cells: plain builtin, builtin: followed by 64 characters, and a bare
    // 64-character digest; each is kept as written.
    for (const std::string& plan :
         {std::string("builtin"), "builtin:" + std::string(64, '0'), std::string(64, 'f')}) {
        TrialRecord record = Answered(1, "120");
        record.plan = plan;
        const ResultsFile file =
            ParseResultsText(ResultsHeaderLine(Method::Magnitude) + ResultsLine(record), "x");
        ASSERT_EQ(file.trials.size(), 1U);
        EXPECT_EQ(file.trials.front().plan, plan);
    }
}

TEST(ResultsReader, NamesTheFileAndLineThatBreakTheFormat) {
    try {
        ParseResultsText(
            ResultsHeaderLine(Method::Magnitude) + ResultsLine(Answered(1, "1")) + "1,2\n",
            "r.csv");
        FAIL();
    } catch (const ENotResultsFile& error) {
        EXPECT_STREQ(error.what(), "r.csv: line 3: 2 cells where a results row has 23");
    }
}

// Rows the plan they name cannot have given: the built-in plan's own values, and in any plan one
// condition with one set of values and a figure kind of 0..3.
TEST(ResultsReader, RefusesRowsThatContradictTheirPlan) {
    // Both helpers take the record by value and return the changed copy, so each case builds its
    // rows in one expression.
    const auto withField = [](TrialRecord record, Field field, std::int32_t value) {
        record.values[static_cast<std::size_t>(field)] = value;
        return record;
    };
    const auto inPlan = [](TrialRecord record, std::string plan) {
        record.plan = std::move(plan);
        return record;
    };
    // Any plan other than the built-in one: only the rules that hold in every plan can be checked.
    const std::string digest(64, 'a');
    TrialRecord condition17 = Answered(1, "1");
    condition17.condition = 17;
    TrialRecord condition0 = Answered(1, "1");
    condition0.condition = 0;
    struct Case {
        std::vector<TrialRecord> rows;
        std::string message;
    };
    for (const Case& c : {
             // The first row of the first case is valid condition 3; the second row changes
             // FinAngle against the built-in plan's own value. Condition 17 is beyond the built-in
             // plan, 0 is below the count that starts at 1, FigureKind must be 0 to 3, and in a
             // plan by digest condition 3 keeps the ShaftLength its first row gave.
             Case{{Answered(1, "1"), withField(Answered(2, "1"), Field::FinAngle, 99)},
                  "x.csv: line 3: condition 3 of the built-in plan has FinAngle 45, not 99"},
             Case{{condition17}, "x.csv: line 2: the built-in plan has no condition 17"},
             Case{{inPlan(condition0, digest)}, "x.csv: line 2: condition 0 is no row of a plan"},
             Case{{inPlan(withField(Answered(1, "1"), Field::FigureKind, 4), digest)},
                  "x.csv: line 2: FigureKind 4 is no figure kind (0 to 3)"},
             Case{{inPlan(Answered(1, "1"), digest),
                   inPlan(withField(Answered(2, "1"), Field::ShaftLength, 7), digest)},
                  "x.csv: line 3: condition 3 has ShaftLength 7 here and 150 on line 2"},
         }) {
        std::string text = ResultsHeaderLine(Method::Magnitude);
        for (const TrialRecord& row : c.rows) {
            text += ResultsLine(row);
        }
        try {
            ParseResultsText(text, "x.csv");
            // Reached only if no exception was thrown; the expected message names the missing
            // refusal.
            ADD_FAILURE() << c.message;
        } catch (const ENotResultsFile& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(ResultsReader, NamesTheRealReasonForCarriageReturnLinesAndFolders) {
    std::string text = ResultsHeaderLine(Method::Magnitude) + ResultsLine(Answered(1, "1"));
    // With every LF turned into CR the text has no line end the reader splits on; the reader must
    // name CR line ends instead of reporting a cell count.
    std::replace(text.begin(), text.end(), '\n', '\r');
    try {
        ParseResultsText(text, "mac.csv");
        ADD_FAILURE();
    } catch (const ENotResultsFile& error) {
        EXPECT_STREQ(error.what(),
                     "mac.csv: its lines end in a carriage return alone (CR, as classic Mac OS "
                     "wrote them); save it with LF or CR LF line ends");
    }
    TempFolder folder;
    try {
        // A folder in place of a file: the message carries the system's own reason after the path.
        ReadResultsFile(folder.Path().string());
        ADD_FAILURE();
    } catch (const ENotResultsFile& error) {
        EXPECT_EQ(error.what(), folder.Path().string() + ": cannot be read: Is a directory");
    }
}

}  // namespace
