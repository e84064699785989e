// Constant stimuli and staircases run through SessionRun: the rows they write read back as
// written, the cells the reader refuses, the constant order, staircase sessions cut and resumed
// at any point ending as the uninterrupted one, and finished staircase files left alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "experiment/constant_stimuli.h"
#include "experiment/forced_choice.h"
#include "experiment/resume_scan.h"
#include "experiment/session_run.h"
#include "experiment/trial_order.h"
#include "tests/temp_folder.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// One start time serves every Begin and Record call, so files from separate sessions can be
// compared byte for byte.
constexpr std::time_t kStart = 1797390000;

// Sets only the shaft-length text and the comparison length, so rows that share a shaft form one
// condition.
FieldTexts Row(std::int32_t shaft, std::int32_t comparison) {
    FieldTexts fields;
    fields.SetText(TextField::ShaftLength, std::to_string(shaft));
    fields.SetComparisonLength(comparison);
    return fields;
}

// Two shafts, the comparison swept over three lengths each: two conditions of three levels.
SessionPlan ForcedChoicePlan() {
    // Rows 0-2 have shaft 100 and rows 3-5 shaft 120, each at comparisons 90, 100 and 110.
    std::vector<FieldTexts> rows;
    for (const std::int32_t shaft : {100, 120}) {
        for (const std::int32_t comparison : {90, 100, 110}) {
            rows.push_back(Row(shaft, comparison));
        }
    }
    // The 64-character string becomes the plan's digest, which ScanForResume compares later
    // through plan.digest.
    return {rows, std::string(64, 'c')};
}

// An observer whose answer follows from the trial and the length alone, so that a trial answered
// again after a cut is answered as before: "longer" beyond a criterion that wanders by trial.
bool Answer(std::size_t trial, std::int32_t length, std::int32_t shaft) {
    // (trial * 37) % 21 lies in 0..20, so the wander runs from -10 to 10. Trial 1 gives 16 - 10 =
    // 6: with shaft 100, lengths above 106 are "longer". Trial 2 gives 11 - 10 = 1.
    const auto wander = static_cast<std::int32_t>((trial * 37) % 21) - 10;
    return length > shaft + wander;
}

// The drawn shaft length of the trial about to be shown.
std::int32_t ShaftOf(const TrialSetup& setup) {
    return FieldValue(DrawnParams(setup.fields), Field::ShaftLength);
}

void AnswerUntil(SessionRun& run, std::size_t trials) {
    // Trial numbers start at 1, so AnswerUntil(run, n) leaves n trials recorded unless the run
    // finishes first; SIZE_MAX answers to the end. Every trial is recorded with 700 ms and kStart.
    while (!run.Finished() && run.TrialNumber() <= trials) {
        const TrialSetup setup = run.CurrentTrial();
        run.Record(
            ForcedChoiceResponse(Answer(run.TrialNumber(), setup.comparisonLength, ShaftOf(setup))),
            700, kStart);
    }
}

std::string ReadText(const std::string& path) {
    // Binary mode, so the bytes compared are the bytes on disk, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

SessionSettings Staircases(std::uint64_t seed) {
    // A staircase stops at 4 reversals or 9 trials, which keeps the sessions here short. The
    // second value is the same count that Resume receives below as 2.
    SessionSettings settings{"P01", 2, seed, Method::Staircase};
    settings.staircase.maxReversals = 4;
    settings.staircase.maxTrials = 9;
    return settings;
}

TEST(ForcedChoiceSession, ConstantShowsTheRowsInTheTrialOrderAndRecordsTheAnswer) {
    TempFolder folder;
    const SessionPlan plan = ForcedChoicePlan();
    SessionRun run =
        SessionRun::Begin(plan, {"P01", 3, 17, Method::Constant}, folder.Path().string(), kStart);
    // Six rows, 3 repeats and seed 17, the same as the settings, give 18 trials.
    const std::vector<std::size_t> order = TrialOrder(plan.conditions.size(), 3, 17);
    ASSERT_EQ(run.TrialCount(), order.size());
    AnswerUntil(run, order.size());
    EXPECT_TRUE(run.Finished());
    const ResultsFile file = ReadResultsFile(run.ResultsPath());
    ASSERT_EQ(file.trials.size(), order.size());
    EXPECT_EQ(file.method, Method::Constant);
    // Rebuilding the text from the parsed records and matching it to the file shows that parsing
    // and writing round-trip exactly.
    std::string written = ResultsHeaderLine(Method::Constant);
    for (const TrialRecord& trial : file.trials) {
        written += ResultsLine(trial);
    }
    EXPECT_EQ(written, ReadText(run.ResultsPath()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TrialRecord& trial = file.trials[i];
        // For constant stimuli the condition column holds the 1-based plan row, not a grouped
        // condition.
        EXPECT_EQ(trial.condition, order[i] + 1);
        const std::int32_t length = trial.values[FieldIndex(Field::ComparisonLength)];
        EXPECT_EQ(length,
                  FieldValue(DrawnParams(plan.conditions[order[i]]), Field::ComparisonLength));
        // Answer is recomputed with trial number i + 1, because numbering starts at 1.
        const bool longer = Answer(i + 1, length, trial.values[FieldIndex(Field::ShaftLength)]);
        EXPECT_EQ(trial.response, longer ? "1" : "0");
        EXPECT_EQ(trial.responseValue, longer ? 1.0 : 0.0);
        EXPECT_EQ(trial.plannedTrials, order.size());
        // Constant rows carry no method cells.
        EXPECT_TRUE(trial.methodCells.empty());
    }
    // ConstantStimuliOrder is that order.
    const std::vector<ConstantTrial> constant =
        ConstantStimuliOrder(GroupConditions(plan.conditions), 3, 17);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(constant[i].row, order[i]);
    }
}

TEST(ForcedChoiceSession, StaircaseRowsAreTheRunsTrialsAndReadBackAsWritten) {
    TempFolder folder;
    const SessionPlan plan = ForcedChoicePlan();
    SessionRun run = SessionRun::Begin(plan, Staircases(4), folder.Path().string(), kStart);
    // One shaft per plan row. The mirror StaircaseRun has the same seed and staircase settings and
    // receives the same answers, so it must propose the same lengths as the session.
    std::vector<std::int32_t> shafts{100, 100, 100, 120, 120, 120};
    StaircaseRun mirror(shafts, 4, Staircases(4).staircase);
    // TrialCount is the largest possible count, the one reached if every staircase runs to
    // maxTrials.
    EXPECT_EQ(run.TrialCount(), mirror.MaxTrialCount());
    std::vector<TrialRecord> expected;
    while (!run.Finished()) {
        const StaircaseTrial next = mirror.Next();
        const TrialSetup setup = run.CurrentTrial();
        EXPECT_EQ(setup.comparisonLength, next.length);
        // The setup's fields are the very object CurrentFields returns, not a copy of it.
        EXPECT_EQ(&setup.fields, &run.CurrentFields());
        const bool longer = Answer(run.TrialNumber(), next.length, shafts[next.condition]);
        // The mark the mirror returns for this answer gives the staircase cells the session's row
        // must contain.
        const StaircaseMark mark = mirror.Answer(longer);
        run.Record(ForcedChoiceResponse(longer), 650, kStart);
        TrialRecord record;
        // Only the fields compared below are filled in.
        record.condition = next.condition + 1;
        record.response = longer ? "1" : "0";
        record.methodCells = StaircaseCells(next, mark);
        record.values[FieldIndex(Field::ComparisonLength)] = next.length;
        expected.push_back(record);
    }
    EXPECT_TRUE(mirror.Finished());
    const ResultsFile file = ReadResultsFile(run.ResultsPath());
    ASSERT_EQ(file.trials.size(), expected.size());
    EXPECT_LT(file.trials.size(), run.TrialCount());  // stopped by reversals, sooner
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TrialRecord& trial = file.trials[i];
        EXPECT_EQ(trial.condition, expected[i].condition) << i;
        EXPECT_EQ(trial.response, expected[i].response) << i;
        EXPECT_EQ(trial.methodCells, expected[i].methodCells) << i;
        EXPECT_EQ(trial.values[FieldIndex(Field::ComparisonLength)],
                  expected[i].values[FieldIndex(Field::ComparisonLength)]);
        // Every row records the planned maximum, even though the session ends sooner.
        EXPECT_EQ(trial.plannedTrials, run.TrialCount());
    }
    std::string written = ResultsHeaderLine(Method::Staircase);
    for (const TrialRecord& trial : file.trials) {
        written += ResultsLine(trial);
    }
    EXPECT_EQ(written, ReadText(run.ResultsPath()));
}

TEST(ForcedChoiceSession, ARunRefusesAResponseThatIsNoRowOfItsMethod) {
    TempFolder folder;
    for (const Method method : {Method::Constant, Method::Staircase}) {
        // Each method writes its own file in the shared folder, named after the method. Only the
        // method differs from the staircase settings.
        SessionSettings settings = Staircases(1);
        settings.method = method;
        SessionRun run = SessionRun::Begin(ForcedChoicePlan(), settings,
                                           folder.File(std::string(SpecOf(method).name)), kStart);
        // "2" is neither forced-choice answer. A response that brings its own three method cells
        // is also refused, under both methods.
        EXPECT_THROW(run.Record({"2", 2}, 500, kStart), std::invalid_argument);
        EXPECT_THROW(run.Record({"1", 1, {"1", "0", "8"}}, 500, kStart), std::invalid_argument);
        // A refused response records nothing: the run stays at trial 1 and the file has no rows.
        EXPECT_EQ(run.TrialNumber(), 1U);
        EXPECT_TRUE(ReadResultsFile(run.ResultsPath()).trials.empty());
    }
}

// A staircase session cut after any number of trials (and once inside a row) and resumed ends
// in the file the uninterrupted session writes.
TEST(ForcedChoiceSession, AStaircaseSessionResumedAfterACutIsTheUninterruptedOne) {
    const SessionPlan plan = ForcedChoicePlan();
    TempFolder whole;
    SessionRun uninterrupted =
        SessionRun::Begin(plan, Staircases(8), whole.Path().string(), kStart);
    // The reference session, seed 8, answered to the end. Its text is what every resumed session
    // must reproduce.
    AnswerUntil(uninterrupted, SIZE_MAX);
    const std::string expected = ReadText(uninterrupted.ResultsPath());
    const std::size_t trials = ReadResultsFile(uninterrupted.ResultsPath()).trials.size();
    // More than 10 trials are needed so that the cuts after 7 trials and at half differ from the
    // early and late cuts.
    ASSERT_GT(trials, 10U);
    for (const std::size_t cut :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, trials / 2, trials - 1}) {
        for (const bool torn : {false, true}) {
            TempFolder folder;
            SessionRun first =
                SessionRun::Begin(plan, Staircases(8), folder.Path().string(), kStart);
            // A torn session answers one more trial and then loses its last 9 bytes, leaving that
            // row incomplete. The scan must ignore it; with cut 7, eight rows are written and
            // seven are found.
            AnswerUntil(first, cut + (torn ? 1 : 0));
            const std::string path = first.ResultsPath();
            if (torn) {
                // The last row half written when the session died.
                std::filesystem::resize_file(path, std::filesystem::file_size(path) - 9);
            }
            // The scan looks for an unfinished file in the folder that matches this plan and these
            // settings.
            const ResumeScan scan = ScanForResume(folder.Path().string(), plan, Staircases(8));
            ASSERT_TRUE(scan.unfinished) << cut;
            EXPECT_EQ(scan.unfinished->trials.size(), cut);
            SessionRun resumed =
                SessionRun::Resume(plan, 2, *scan.unfinished, Staircases(8).staircase);
            EXPECT_EQ(resumed.TrialNumber(), cut + 1);
            AnswerUntil(resumed, SIZE_MAX);
            EXPECT_EQ(ReadText(path), expected) << cut << (torn ? " torn" : "");
        }
    }
}

TEST(ForcedChoiceSession, OnlyAnUnfinishedStaircaseFileOfTheSameDesignResumes) {
    const SessionPlan plan = ForcedChoicePlan();
    TempFolder folder;
    // Seed 3 is answered to the end, with fewer rows than TrialCount because reversals stop the
    // staircases.
    SessionRun finished = SessionRun::Begin(plan, Staircases(3), folder.Path().string(), kStart);
    AnswerUntil(finished, SIZE_MAX);
    ASSERT_TRUE(finished.Finished());
    ASSERT_LT(ReadResultsFile(finished.ResultsPath()).trials.size(), finished.TrialCount());
    // Fewer rows than planned, but every staircase stopped: nothing to resume.
    EXPECT_FALSE(ScanForResume(folder.Path().string(), plan, Staircases(3)).unfinished);

    // Started 60 later in the same folder. After 5 trials it is unfinished, and the scan finds it
    // next to the finished file.
    SessionRun cut = SessionRun::Begin(plan, Staircases(3), folder.Path().string(), kStart + 60);
    AnswerUntil(cut, 5);
    EXPECT_TRUE(ScanForResume(folder.Path().string(), plan, Staircases(3)).unfinished);
    // Other stops plan other trials; other shafts show other lengths; another method.
    SessionSettings longer = Staircases(3);
    // A different maxTrials plans a different trial count, so the cut file no longer matches.
    longer.staircase.maxTrials = 10;
    EXPECT_FALSE(ScanForResume(folder.Path().string(), plan, longer).unfinished);
    SessionPlan other = plan;
    // Row 0 now has shaft 150 and shows different lengths, so the file's rows no longer match the
    // plan.
    other.conditions[0] = Row(150, 90);
    EXPECT_FALSE(ScanForResume(folder.Path().string(), other, Staircases(3)).unfinished);
    SessionSettings constant = Staircases(3);
    constant.method = Method::Constant;
    EXPECT_FALSE(ScanForResume(folder.Path().string(), plan, constant).unfinished);
    // The overload that takes participant, digest and two counts instead of settings throws
    // invalid_argument for a staircase scan with these values.
    EXPECT_THROW(ScanForResume(folder.Path().string(), "P01", plan.digest, 6, 2, Method::Staircase),
                 std::invalid_argument);
}

// A row for plan row 3 (shaft 100, comparison 110). Passing another length makes the row show a
// comparison other than its plan row's own.
TrialRecord ForcedChoiceRecord(Method method, std::string response, std::vector<std::string> cells,
                               std::int32_t length = 110) {
    TrialRecord record;
    record.participant = "P01";
    record.trial = 1;
    record.condition = 3;
    record.values = AllFieldValues(DrawnParams(ForcedChoicePlan().conditions[2]));
    record.values[FieldIndex(Field::ComparisonLength)] = length;
    record.response = std::move(response);
    record.time = "2026-12-17T10:00:00+09:00";
    record.seed = 3;
    record.plan = std::string(64, 'c');
    record.plannedTrials = 108;
    record.method = method;
    record.methodCells = std::move(cells);
    return record;
}

TEST(ForcedChoiceSession, TheReaderRefusesCellsOutsideTheMethodsValues) {
    struct Case {
        const char* name;
        Method method;
        const char* response;
        std::vector<std::string> cells;
        const char* message;  // empty: accepted
    };
    const std::string prefix = "x.csv: line 2, ";
    // Column 17 holds the answer. Columns 24-26 hold the staircase cells: the staircase (1 from
    // above, 2 from below), the reversal flag (1 or 0) and the step (a whole number from 1 to
    // 399).
    for (const Case& c : {
             Case{"longer", Method::Constant, "1", {}, ""},
             Case{"shorter", Method::Staircase, "0", {"2", "1", "2"}, ""},
             Case{"constant answer 2",
                  Method::Constant,
                  "2",
                  {},
                  "column 17: neither 1 "
                  "(comparison longer) nor 0 (shorter) ('2')"},
             Case{"constant answer 1.0",
                  Method::Constant,
                  "1.0",
                  {},
                  "column 17: neither 1 "
                  "(comparison longer) nor 0 (shorter) ('1.0')"},
             Case{"staircase answer -1",
                  Method::Staircase,
                  "-1",
                  {"1", "0", "8"},
                  "column 17: no answer ('-1')"},
             Case{"staircase 3",
                  Method::Staircase,
                  "1",
                  {"3", "0", "8"},
                  "column 24: neither 1 "
                  "(from above) nor 2 (from below) ('3')"},
             Case{"staircase 0",
                  Method::Staircase,
                  "1",
                  {"0", "0", "8"},
                  "column 24: neither 1 "
                  "(from above) nor 2 (from below) ('0')"},
             Case{"reversal 2",
                  Method::Staircase,
                  "1",
                  {"1", "2", "8"},
                  "column 25: neither 1 "
                  "nor 0 ('2')"},
             Case{"reversal yes",
                  Method::Staircase,
                  "1",
                  {"1", "yes", "8"},
                  "column 25: not a "
                  "whole number ('yes')"},
             Case{"step 0",
                  Method::Staircase,
                  "1",
                  {"1", "0", "0"},
                  "column 26: not a step "
                  "from 1 to 399 ('0')"},
             Case{"step 400",
                  Method::Staircase,
                  "1",
                  {"1", "0", "400"},
                  "column 26: not a step "
                  "from 1 to 399 ('400')"},
             Case{"step 2.5",
                  Method::Staircase,
                  "1",
                  {"1", "0", "2.5"},
                  "column 26: not a "
                  "whole number ('2.5')"},
         }) {
        // A header plus one row, parsed as though it came from a file named x.csv.
        const std::string text = ResultsHeaderLine(c.method) +
                                 ResultsLine(ForcedChoiceRecord(c.method, c.response, c.cells));
        // An accepted row must survive a parse and rewrite unchanged.
        if (std::string(c.message).empty()) {
            const ResultsFile file = ParseResultsText(text, "x.csv");
            ASSERT_EQ(file.trials.size(), 1U) << c.name;
            EXPECT_EQ(file.method, c.method);
            EXPECT_EQ(ResultsLine(file.trials[0]),
                      ResultsLine(ForcedChoiceRecord(c.method, c.response, c.cells)));
            continue;
        }
        // The row must be refused with ENotResultsFile and this exact message. Parsing without a
        // throw fails the case, and any other exception type fails the whole test.
        try {
            ParseResultsText(text, "x.csv");
            ADD_FAILURE() << c.name;
        } catch (const ENotResultsFile& error) {
            EXPECT_EQ(error.what(), prefix + c.message) << c.name;
        }
    }
}

// A staircase condition's rows show different lengths; a constant condition's row always its own.
TEST(ForcedChoiceSession, OnlyStaircaseRowsMayShowAnotherLengthThanTheirRow) {
    for (const Method method : {Method::Constant, Method::Staircase}) {
        const std::vector<std::string> cells = method == Method::Staircase
                                                   ? std::vector<std::string>{"1", "0", "8"}
                                                   : std::vector<std::string>{};
        // The second row repeats plan row 3 but shows 118 instead of 110.
        TrialRecord second = ForcedChoiceRecord(method, "1", cells, 118);
        second.trial = 2;
        const std::string text = ResultsHeaderLine(method) +
                                 ResultsLine(ForcedChoiceRecord(method, "0", cells)) +
                                 ResultsLine(second);
        // Staircases accept both rows; constant stimuli refuse the second row's changed length.
        if (method == Method::Staircase) {
            EXPECT_EQ(ParseResultsText(text, "x.csv").trials.size(), 2U);
        } else {
            EXPECT_THROW(ParseResultsText(text, "x.csv"), ENotResultsFile);
        }
    }
}

}  // namespace
