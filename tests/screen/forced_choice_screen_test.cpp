// Sessions of constant stimuli and of staircases on a real X screen (Xvfb, Qt's xcb platform),
// answered with real arrow keys through XTest by a simulated observer (a cumulative normal of
// known PSE and slope): before each answer the panels on the screen are the engine's drawings of
// the trial an engine run of the same plan, seed and answers shows next; after it the results
// file records that trial, its comparison length the one on the screen (for staircases the length
// follows the answers); a key during the blank answers nothing; killed with SIGKILL part-way and
// started again with --resume, every trial is in the file once and the run goes on where it
// stood.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "experiment/forced_choice.h"
#include "experiment/results_format.h"
#include "experiment/results_reader.h"
#include "experiment/session_plan.h"
#include "experiment/session_run.h"
#include "experiment/simulated_observer.h"
#include "tests/screen/session_on_screen.h"

namespace kestrin::testing {
namespace {

struct Design {
    Method method;
    std::string plan;                // the plan file's text
    std::vector<std::string> extra;  // options besides --method and --plan (--repeats too)
    std::size_t repeats;             // for the engine's run (staircases ignore it)
    std::size_t killAfter;           // trials answered before the kill
};

class ForcedChoiceScreenTest : public SessionOnScreen {
  protected:
    void Begin(const Design& design) {
        design_ = design;
        // Beside the engine's results, not among the session's.
        planPath_ = twinFolder_.File("plan.csv");
        WriteText(planPath_, design.plan);
        SessionSettings settings{"P01", design.repeats, 5, design.method};
        settings.staircase.maxTrials = 3;
        twin_ = std::make_unique<SessionRun>(SessionRun::Begin(ReadSessionPlan(planPath_), settings,
                                                               twinFolder_.Path().string(), 0));
        Start({});
    }

    void Start(std::vector<std::string> more) {
        std::vector<std::string> options{"--method", std::string(SpecOf(design_.method).name),
                                         "--plan", planPath_};
        options.insert(options.end(), design_.extra.begin(), design_.extra.end());
        options.insert(options.end(), more.begin(), more.end());
        StartSession(options, true);
    }

    // Waits for trial n's figure, checks it is the engine run's next trial, answers it with the
    // observer's arrow and checks the row the file then records against the screen and the run.
    void AnswerTrial(std::size_t n) {
        const Look figure = WaitForFigure();
        const TrialSetup next = twin_->CurrentTrial();
        FieldTexts shown = next.fields;
        shown.SetComparisonLength(next.comparisonLength);
        const long differ =
            DifferentPixels(figure.panels.test, ExpectedTestPanel(shown)) +
            DifferentPixels(figure.panels.comparison, ExpectedComparisonPanel(shown));
        EXPECT_EQ(differ, 0) << "trial " << n << ": the screen is not the engine's next trial";
        const bool longer = observer_.AnswersLonger(next.comparisonLength);
        screen_->Key(longer ? "Right" : "Left");
        const TrialRecord row = WaitForRow(n);
        ExpectShownIsRecorded(figure, row);
        twin_->Record(ForcedChoiceResponse(longer), 0, 0);
        const TrialRecord expected = ReadResultsFile(twin_->ResultsPath()).trials.back();
        EXPECT_EQ(row.trial, n);
        EXPECT_EQ(row.method, design_.method);
        EXPECT_EQ(row.condition, expected.condition) << "trial " << n;
        EXPECT_EQ(row.values, expected.values) << "trial " << n;
        EXPECT_EQ(row.response, longer ? "1" : "0") << "trial " << n;
        EXPECT_EQ(row.methodCells, expected.methodCells) << "trial " << n;
        EXPECT_EQ(row.plannedTrials, expected.plannedTrials);
        lastFigure_ = figure.before;
    }

    // Trials from n until the engine's run ends, a blank seen between each two.
    void AnswerUntilTheEnd(std::size_t n) {
        for (; !twin_->Finished() && !HasFailure(); ++n) {
            AnswerTrial(n);
            if (!twin_->Finished()) {
                WatchBlank(lastFigure_);
            }
        }
    }

    void RunKillAndResume(const Design& design) {
        Begin(design);
        ASSERT_FALSE(HasFailure());
        WaitForFigure();
        ExpectWholeInstruction();
        for (std::size_t n = 1; n <= design.killAfter && !HasFailure(); ++n) {
            AnswerTrial(n);
            if (n == 1) {
                // An arrow during the blank answers nothing.
                ASSERT_TRUE(WaitFor([&] { return BothWhite(LookNow().panels); }));
                screen_->Key("Right");
                WaitForFigure();
                EXPECT_EQ(Rows().size(), 1U) << "a key during the blank was recorded";
                continue;
            }
            WatchBlank(lastFigure_);
        }
        session_->Stop(true);
        ASSERT_EQ(Rows().size(), design.killAfter);
        Start({"--resume"});
        ASSERT_FALSE(HasFailure());
        AnswerUntilTheEnd(design.killAfter + 1);
        const std::vector<TrialRecord> rows = Rows();
        const std::vector<TrialRecord> expected = ReadResultsFile(twin_->ResultsPath()).trials;
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].trial, i + 1);
            EXPECT_EQ(rows[i].values, expected[i].values) << "trial " << i + 1;
            EXPECT_EQ(rows[i].methodCells, expected[i].methodCells) << "trial " << i + 1;
        }
    }

    static void WriteText(const std::string& path, const std::string& text) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    Design design_{};
    std::string planPath_;
    TempFolder twinFolder_;
    std::unique_ptr<SessionRun> twin_;
    // The observer's PSE is above the shaft (150), as with the illusion's outward fins.
    SimulatedObserver observer_{165, 12, 0, 11};
    Clock::time_point lastFigure_;
};

// One condition of four comparison lengths, each shown twice in the seeded order.
TEST_F(ForcedChoiceScreenTest, ConstantStimuliShowEachLevelAndResumeAfterAKill) {
    RunKillAndResume({Method::Constant,
                      "FinAngle,ComparisonLength\n30,130\n30,150\n30,170\n30,190\n",
                      {"--repeats", "2"},
                      2,
                      3});
}

// Two conditions, each with its two staircases of three trials: the lengths follow the answers.
TEST_F(ForcedChoiceScreenTest, StaircasesFollowTheAnswersAndResumeWhereTheyStood) {
    RunKillAndResume({Method::Staircase, "FinAngle\n15\n45\n", {"--staircase-trials", "3"}, 1, 5});
}

}  // namespace
}  // namespace kestrin::testing
