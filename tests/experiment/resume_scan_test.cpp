// Finding the session to resume: the newest unfinished file of the participant and plan that
// follows its seed's order; other files are read, never changed, and reported when they carry
// the participant's name.
#include <gtest/gtest.h>

#include <filesystem>

#include "experiment/adjustment.h"
#include "experiment/resume_scan.h"
#include "experiment/session_run.h"
#include "experiment/trial_order.h"
#include "tests/temp_folder.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// A session of the built-in plan with some answers given, its file in folder.
std::string AnsweredSession(const TempFolder& folder, const std::string& participant,
                            std::time_t start, std::size_t answers, std::uint64_t seed = 5) {
    // Two repeats of the built-in plan with the given seed; each answer is "100", "101" and so on,
    // all recorded at the start time, and distinct starts give distinct files.
    SessionRun run =
        SessionRun::Begin(BuiltinPlan(), {participant, 2, seed}, folder.Path().string(), start);
    for (std::size_t i = 0; i < answers; ++i) {
        run.Record(MagnitudeResponse({std::to_string(100 + i), 100.0 + static_cast<double>(i)}),
                   500, start);
    }
    return run.ResultsPath();
}

TEST(ResumeScan, FindsTheNewestUnfinishedSessionOfTheParticipantAndPlan) {
    TempFolder folder;
    // Five files: 3 answers, 5 answers, all 32 (16 conditions times 2 repeats), none, and another
    // participant.
    AnsweredSession(folder, "P01", 1797390000, 3);
    const std::string newest = AnsweredSession(folder, "P01", 1797390100, 5);
    AnsweredSession(folder, "P01", 1797390200, 32);  // finished
    AnsweredSession(folder, "P01", 1797390300, 0);   // no answer yet
    AnsweredSession(folder, "P02", 1797390400, 4);   // someone else
    // 16 and 2 are the counts TrialOrder takes for this plan; the scan wants a session of this
    // participant, plan digest and method.
    const ResumeScan scan = ScanForResume(folder.Path().string(), "P01", BuiltinPlan().digest, 16,
                                          2, Method::Magnitude);
    ASSERT_TRUE(scan.unfinished);
    // The newest file with answers left is chosen; the still newer file with no answers is not
    // offered.
    EXPECT_EQ(scan.unfinished->path, newest);
    EXPECT_EQ(scan.unfinished->trials.size(), 5U);
    EXPECT_TRUE(scan.notResultsFiles.empty());
    EXPECT_FALSE(
        ScanForResume(folder.Path().string(), "P01", std::string(64, 'a'), 16, 2, Method::Magnitude)
            .unfinished);
}

// The file records how many trials its session planned, so more repeats later do not make a
// finished session look unfinished.
TEST(ResumeScan, AFinishedSessionStaysFinishedWhenTheRepeatsGrow) {
    TempFolder folder;
    AnsweredSession(folder, "P01", 1797390000, 32);
    // The finished file records 32 planned trials, so asking for 3 repeats (48 trials) does not
    // reopen it.
    EXPECT_FALSE(ScanForResume(folder.Path().string(), "P01", "builtin", 16, 3, Method::Magnitude)
                     .unfinished);
    const std::string unfinished = AnsweredSession(folder, "P01", 1797390100, 20);
    // A session of 20 answers out of 32 is not resumed for a request of 48 trials, since its
    // planned count differs; asked for 2 repeats it is.
    EXPECT_FALSE(ScanForResume(folder.Path().string(), "P01", "builtin", 16, 3, Method::Magnitude)
                     .unfinished);
    const ResumeScan same =
        ScanForResume(folder.Path().string(), "P01", "builtin", 16, 2, Method::Magnitude);
    ASSERT_TRUE(same.unfinished);
    EXPECT_EQ(same.unfinished->path, unfinished);
}

// A file written before the planned trials were recorded: read as before, by its order alone.
TEST(ResumeScan, AFileWithoutThePlannedTrialsIsReadAsBefore) {
    TempFolder folder;
    const std::string path = AnsweredSession(folder, "P01", 1797390000, 32);
    std::string text = ReadText(path);
    std::string older;
    // Each line loses its last two cells: the inner rfind finds the last comma and the outer one
    // the comma before it.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // Without planned_trials and method.
        older += line.substr(0, line.rfind(',', line.rfind(',') - 1)) + "\n";
        start = end + 1;
    }
    WriteText(path, older);
    const ResultsFile file = ReadResultsFile(path);
    ASSERT_EQ(file.trials.size(), 32U);
    EXPECT_EQ(file.trials.front().plannedTrials, 0U);
    // With no planned count recorded the file is judged by its order alone, so 32 answers against
    // 3 repeats (48 trials) count as unfinished.
    const ResumeScan scan =
        ScanForResume(folder.Path().string(), "P01", "builtin", 16, 3, Method::Magnitude);
    ASSERT_TRUE(scan.unfinished);
    SessionRun run = SessionRun::Resume(BuiltinPlan(), 3, *scan.unfinished);
    run.Record(MagnitudeResponse({"100", 100}), 400, 1797390000);
    // The file goes on in its own format.
    EXPECT_EQ(ReadResultsFile(path).trials.size(), 33U);
}

TEST(ResumeScan, ReportsFilesWithTheParticipantsNameAndLeavesThemAsTheyAre) {
    TempFolder folder;
    const std::string good = AnsweredSession(folder, "P01", 1797390000, 2);
    // Two files with P01's name that are no results files, one of another participant, and a
    // summary file.
    WriteText(folder.File("P01_notes.csv"), "my notes\n");
    WriteText(folder.File("P01_20261216-090000.csv"), "not,a,results,file\n");
    WriteText(folder.File("P02_20261216-090000.csv"), "someone else's\n");
    WriteText(folder.File("P01_20261216-090000.summary.csv"), "condition,n\n");
    const ResumeScan scan = ScanForResume(folder.Path().string(), "P01", BuiltinPlan().digest, 16,
                                          2, Method::Magnitude);
    ASSERT_TRUE(scan.unfinished);
    EXPECT_EQ(scan.unfinished->path, good);
    ASSERT_EQ(scan.notResultsFiles.size(), 2U);
    for (const MessagePattern& message : scan.notResultsFiles) {
        const std::string report = message.English();
        EXPECT_TRUE(report.find("P01_notes.csv") != std::string::npos ||
                    report.find("P01_20261216-090000.csv: line 1") != std::string::npos)
            << report;
    }
    // The scan reads the reported files and leaves their text as it was.
    EXPECT_EQ(ReadText(folder.File("P01_notes.csv")), "my notes\n");
    EXPECT_EQ(ReadText(folder.File("P01_20261216-090000.csv")), "not,a,results,file\n");
}

TEST(ResumeScan, PassesOverAFileThatDoesNotFollowItsSeedsOrder) {
    TempFolder folder;
    const std::string path = AnsweredSession(folder, "P01", 1797390000, 2, 5);
    std::string text = ReadText(path);
    // Rewrite the seed: the recorded conditions no longer match the order it gives.
    for (std::size_t at = text.find(",5,builtin"); at != std::string::npos;
         at = text.find(",5,builtin")) {
        text.replace(at, 10, ",6,builtin");
    }
    WriteText(path, text);
    // With seed 6 the recorded conditions do not follow TrialOrder for that seed, so the file is
    // passed over.
    EXPECT_FALSE(
        ScanForResume(folder.Path().string(), "P01", BuiltinPlan().digest, 16, 2, Method::Magnitude)
            .unfinished);
}

TEST(SessionRun, ResumedRunGoesOnAtTheNextTrialInTheSameOrder) {
    TempFolder folder;
    const std::string path = AnsweredSession(folder, "P01", 1797390000, 7, 99);
    const ResumeScan scan = ScanForResume(folder.Path().string(), "P01", BuiltinPlan().digest, 16,
                                          2, Method::Magnitude);
    ASSERT_TRUE(scan.unfinished);
    SessionRun run = SessionRun::Resume(BuiltinPlan(), 2, *scan.unfinished);
    EXPECT_EQ(run.ResultsPath(), path);
    // Seven answers are in the file, so the run goes on at trial 8, and the seed 99 comes from the
    // file, not from any argument.
    EXPECT_EQ(run.TrialNumber(), 8U);
    EXPECT_EQ(run.Seed(), 99U);
    while (!run.Finished()) {
        run.Record(MagnitudeResponse({"100", 100}), 400, 1797390000);
    }
    const ResultsFile file = ReadResultsFile(path);
    ASSERT_EQ(file.trials.size(), 32U);
    // The order the seed gives is rebuilt here and every row, old or new, must follow it.
    const std::vector<std::size_t> order = TrialOrder(16, 2, 99);
    const SessionPlan plan = BuiltinPlan();
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(file.trials[i].trial, i + 1);
        // Order entries are 0-based indexes into the plan's conditions; the file counts from 1.
        EXPECT_EQ(file.trials[i].condition, order[i] + 1);
        EXPECT_EQ(file.trials[i].values[static_cast<std::size_t>(Field::FinAngle)],
                  15 * (static_cast<int>(order[i] % 4) + 1));
        EXPECT_EQ(file.trials[i].values[static_cast<std::size_t>(Field::FigureKind)],
                  static_cast<int>(order[i] / 4));
    }
}

// Replaces every plan cell of a results file.
void SetPlanCells(const std::string& path, const std::string& plan) {
    std::string text = ReadText(path);
    const std::string identity = BuiltinPlan().digest;
    // Searching on from past the inserted text keeps a replacement from being matched again.
    for (std::size_t at = text.find(identity); at != std::string::npos;
         at = text.find(identity, at + plan.size())) {
        text.replace(at, identity.size(), plan);
    }
    WriteText(path, text);
}

TEST(ResumeScan, AFileThatSaysPlainBuiltinIsResumedAsTodaysDesignAndKeepsItsWord) {
    TempFolder folder;
    const std::string path = AnsweredSession(folder, "P01", 1797390000, 3);
    // Rewrites every plan cell as plain builtin.
    SetPlanCells(path, "builtin");
    const ResumeScan scan = ScanForResume(folder.Path().string(), "P01", BuiltinPlan().digest, 16,
                                          2, Method::Magnitude);
    ASSERT_TRUE(scan.unfinished);
    EXPECT_EQ(scan.unfinished->path, path);
    SessionRun run = SessionRun::Resume(BuiltinPlan(), 2, *scan.unfinished);
    run.Record(MagnitudeResponse({"100", 100}), 400, 1797390000);
    const ResultsFile file = ReadResultsFile(path);
    ASSERT_EQ(file.trials.size(), 4U);
    // The resumed run keeps writing plain builtin, so the file's plan cell does not change
    // partway.
    EXPECT_EQ(file.trials.back().plan, "builtin");
}

TEST(ResumeScan, AFileOfAnotherBuiltinDesignIsNotResumed) {
    TempFolder folder;
    const std::string path = AnsweredSession(folder, "P01", 1797390000, 3);
    // A builtin: cell with another digest names another built-in design.
    SetPlanCells(path, "builtin:" + std::string(64, 'e'));
    EXPECT_FALSE(
        ScanForResume(folder.Path().string(), "P01", BuiltinPlan().digest, 16, 2, Method::Magnitude)
            .unfinished);
    // Asked for that exact cell, the scan does find the file.
    EXPECT_TRUE(ScanForResume(folder.Path().string(), "P01", "builtin:" + std::string(64, 'e'), 16,
                              2, Method::Magnitude)
                    .unfinished);
}

// An adjustment session: each trial confirmed after one step up from its start.
std::string AdjustedSession(const TempFolder& folder, std::time_t start, std::size_t answers) {
    SessionRun run = SessionRun::Begin(BuiltinPlan(), {"P01", 2, 5, Method::Adjustment},
                                       folder.Path().string(), start);
    for (std::size_t i = 0; i < answers; ++i) {
        // Each trial starts at its own comparison length with no steps; one step up makes the
        // response start + 1 with steps "+1".
        AdjustmentState state{run.CurrentTrial().comparisonLength, ""};
        ApplyStep(state, 1);
        run.Record(AdjustmentResponse(run.CurrentTrial().comparisonLength, state, 900), 900, start);
    }
    return run.ResultsPath();
}

// Sessions of different methods are different sessions: only a file of the method asked for is
// resumed, and it goes on with its own method and starts.
TEST(ResumeScan, OnlyAFileOfTheSameMethodIsResumed) {
    TempFolder folder;
    const std::string adjusted = AdjustedSession(folder, 1797390000, 3);
    // The magnitude session is older than the adjustment one, so choosing by method must come
    // before choosing the newest.
    const std::string estimated = AnsweredSession(folder, "P01", 1797380000, 3);
    const std::string folderPath = folder.Path().string();
    const std::string digest = BuiltinPlan().digest;
    const ResumeScan forMagnitude =
        ScanForResume(folderPath, "P01", digest, 16, 2, Method::Magnitude);
    ASSERT_TRUE(forMagnitude.unfinished);
    EXPECT_EQ(forMagnitude.unfinished->path, estimated);
    const ResumeScan forAdjustment =
        ScanForResume(folderPath, "P01", digest, 16, 2, Method::Adjustment);
    ASSERT_TRUE(forAdjustment.unfinished);
    EXPECT_EQ(forAdjustment.unfinished->path, adjusted);

    SessionRun run = SessionRun::Resume(BuiltinPlan(), 2, *forAdjustment.unfinished);
    EXPECT_EQ(run.GetMethod(), Method::Adjustment);
    EXPECT_EQ(run.TrialNumber(), 4U);
    // The starts depend on the conditions, the order and the seed; the resumed run must give trial
    // 4 the same start a run from the beginning would.
    const std::vector<std::int32_t> starts =
        AdjustmentStarts(BuiltinPlan().conditions, TrialOrder(16, 2, 5), 5);
    EXPECT_EQ(run.CurrentTrial().comparisonLength, starts[3]);
    // Both accessors hand out the same object, not copies.
    EXPECT_EQ(&run.CurrentTrial().fields, &run.CurrentFields());
    // Confirming at the start with no steps gives a response equal to the start.
    run.Record(AdjustmentResponse(starts[3], {starts[3], ""}, 700), 700, 1797390000);
    const ResultsFile file = ReadResultsFile(adjusted);
    ASSERT_EQ(file.trials.size(), 4U);
    for (std::size_t i = 0; i < file.trials.size(); ++i) {
        EXPECT_EQ(file.trials[i].method, Method::Adjustment);
        EXPECT_EQ(MethodInteger(file.trials[i], "start_length"), starts[i]);
        // The ComparisonLength column holds the plan row's length, not the start.
        EXPECT_EQ(file.trials[i].values[FieldIndex(Field::ComparisonLength)], 150);
    }
    // The third trial went one step up: its response is its start + 1 and its steps cell "+1".
    EXPECT_EQ(file.trials[2].response, std::to_string(starts[2] + 1));
    EXPECT_EQ(MethodText(file.trials[2], "steps"), "+1");
    EXPECT_EQ(file.trials[3].response, std::to_string(starts[3]));
}

// A file written before the method column is a magnitude session: resumed by magnitude only, and
// appended to without the column, with or without planned_trials.
TEST(ResumeScan, AFileWithoutTheMethodColumnIsMagnitudeAndGoesOnWithoutIt) {
    // One dropped cell removes method only; two remove planned_trials as well.
    for (const std::size_t dropped : {1U, 2U}) {
        TempFolder folder;
        const std::string path = AnsweredSession(folder, "P01", 1797390000, 5);
        std::string text = ReadText(path);
        std::string older;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            std::string line = text.substr(start, end - start);
            for (std::size_t i = 0; i < dropped; ++i) {
                line.erase(line.rfind(','));
            }
            older += line + "\n";
            start = end + 1;
        }
        WriteText(path, older);
        // A file with no method column counts as magnitude, so an adjustment scan skips it.
        EXPECT_FALSE(
            ScanForResume(folder.Path().string(), "P01", "builtin", 16, 2, Method::Adjustment)
                .unfinished);
        const ResumeScan scan =
            ScanForResume(folder.Path().string(), "P01", "builtin", 16, 2, Method::Magnitude);
        ASSERT_TRUE(scan.unfinished) << dropped;
        EXPECT_FALSE(scan.unfinished->methodRecorded);
        SessionRun run = SessionRun::Resume(BuiltinPlan(), 2, *scan.unfinished);
        EXPECT_EQ(run.GetMethod(), Method::Magnitude);
        run.Record(MagnitudeResponse({"100", 100}), 400, 1797390000);
        const std::string after = ReadText(path);
        ASSERT_TRUE(after.starts_with(older));
        const std::string added = after.substr(older.size());
        // The new line has as many commas as the file's header, so it has the file's column count,
        // not today's.
        EXPECT_EQ(std::count(added.begin(), added.end(), ','),
                  std::count(older.begin(),
                             older.begin() + static_cast<std::ptrdiff_t>(older.find('\n')), ','))
            << added;
        // With one cell dropped the line ends in planned_trials, 32; with two it ends in the plan
        // cell.
        EXPECT_TRUE(added.ends_with(dropped == 1 ? ",32\n" : "," + BuiltinPlan().digest + "\n"))
            << added;
    }
}

TEST(SessionRun, AResponseThatIsNoRowOfItsMethodIsRefusedAndNothingWritten) {
    TempFolder folder;
    SessionRun adjusting = SessionRun::Begin(BuiltinPlan(), {"P01", 2, 5, Method::Adjustment},
                                             folder.Path().string(), 1797390000);
    for (const Response& response : {
             // Each response is refused by an adjustment run: a magnitude response, 151 from a
             // start of 150 with no steps, "+0" as a step, and "ten" where a number stands; the
             // last is refused as well.
             MagnitudeResponse({"100", 100}),
             Response{"151", 151, {"150", "", "10"}},
             Response{"150", 150, {"150", "+0", "10"}},
             Response{"150", 150, {"150", "", "ten"}},
             Response{"400", 400, {"399", "+1", "10"}},
         }) {
        EXPECT_THROW(adjusting.Record(response, 400, 1797390000), std::invalid_argument)
            << response.text;
    }
    SessionRun estimating =
        SessionRun::Begin(BuiltinPlan(), {"P02", 2, 5}, folder.Path().string(), 1797390000);
    EXPECT_EQ(estimating.CurrentTrial().comparisonLength, 150);
    // The reverse also holds: a magnitude run refuses an adjustment response.
    EXPECT_THROW(estimating.Record(AdjustmentResponse(150, {150, ""}, 1), 400, 1797390000),
                 std::invalid_argument);
    // A refused response moves no trial on and writes no row to either file.
    EXPECT_EQ(adjusting.TrialNumber(), 1U);
    EXPECT_EQ(ReadResultsFile(adjusting.ResultsPath()).trials.size(), 0U);
    EXPECT_EQ(ReadResultsFile(estimating.ResultsPath()).trials.size(), 0U);
}

}  // namespace
