// A session of the method of adjustment on a real X screen (Xvfb, Qt's xcb platform), driven by
// real keys and wheel turns through XTest: after each one the comparison panel on the screen is
// the engine's comparison drawing (kestrin-render --comparison -o ComparisonLength=L) for the
// length L the results file then records by its start and steps; a step at a bound rings the
// bell and changes nothing; a session killed part-way through a trial and resumed loses and
// doubles nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "experiment/adjustment.h"
#include "experiment/results_format.h"
#include "experiment/results_reader.h"
#include "experiment/session_plan.h"
#include "experiment/trial_order.h"
#include "tests/screen/session_on_screen.h"
#include "ui/window_geometry.h"

namespace kestrin::testing {
namespace {

// One action of the observer's and the step it makes.
enum class Action { Right, Left, ShiftRight, ShiftLeft, WheelForward, WheelBack };

std::int32_t StepOf(Action action) {
    switch (action) {
        case Action::Right:
        case Action::WheelForward:
            return 1;
        case Action::Left:
        case Action::WheelBack:
            return -1;
        case Action::ShiftRight:
            return 10;
        case Action::ShiftLeft:
            return -10;
    }
    return 0;
}

// The lengths a start and a steps cell say the comparison had, after each step in turn.
std::vector<std::int32_t> LengthsOf(std::int32_t start, const std::string& steps) {
    std::vector<std::int32_t> lengths;
    std::int32_t length = start;
    for (std::size_t at = 0; at < steps.size();) {
        const std::size_t next = steps.find_first_of("+-", at + 1);
        const std::string step = steps.substr(at + 1, next - at - 1);
        std::int32_t size = 0;
        std::from_chars(step.data(), step.data() + step.size(), size);
        length += steps[at] == '+' ? size : -size;
        lengths.push_back(length);
        at = next == std::string::npos ? steps.size() : next;
    }
    return lengths;
}

class AdjustmentScreenTest : public SessionOnScreen {
  protected:
    void SetUp() override {
        order_ = TrialOrder(plan_.conditions.size(), 1, kSeed);
        starts_ = AdjustmentStarts(plan_.conditions, order_, kSeed);
    }

    // The plan row of trial n (1-based) with the comparison at length.
    FieldTexts TrialFields(std::size_t n, std::int32_t length) const {
        FieldTexts fields = plan_.conditions[order_[n - 1]];
        fields.SetComparisonLength(length);
        return fields;
    }

    // Waits until the comparison panel on the screen is the engine's drawing of trial n at length
    // and the test panel is trial n's figure; false, with a picture of the screen, when it never
    // comes.
    bool WaitForComparison(std::size_t n, std::int32_t length) {
        const Raster comparison = ExpectedComparisonPanel(TrialFields(n, length));
        const Raster test = ExpectedTestPanel(plan_.conditions[order_[n - 1]]);
        Panels shown;
        if (WaitFor([&] {
                shown = LookNow().panels;
                return SamePixels(shown.comparison, comparison) && SamePixels(shown.test, test);
            })) {
            return true;
        }
        SavePicture("trial-" + std::to_string(n) + "-length-" + std::to_string(length));
        ADD_FAILURE() << "trial " << n << ": the screen never showed the comparison at " << length
                      << " (" << DifferentPixels(shown.comparison, comparison)
                      << " comparison pixels and " << DifferentPixels(shown.test, test)
                      << " test pixels differ)";
        return false;
    }

    void Do(Action action) {
        const int x = client_.x + kComparisonPanelGeometry.center().x();
        const int y = client_.y + kComparisonPanelGeometry.center().y();
        switch (action) {
            case Action::Right:
                screen_->Key("Right");
                break;
            case Action::Left:
                screen_->Key("Left");
                break;
            case Action::ShiftRight:
                screen_->ShiftKey("Right");
                break;
            case Action::ShiftLeft:
                screen_->ShiftKey("Left");
                break;
            case Action::WheelForward:
                screen_->Wheel(x, y, 1);
                break;
            case Action::WheelBack:
                screen_->Wheel(x, y, -1);
                break;
        }
    }

    // Runs the actions on trial n, which starts at length, checking the screen after each; the
    // lengths shown after each action that moved the bar.
    std::vector<std::int32_t> Adjust(std::size_t n, std::int32_t& length,
                                     const std::vector<Action>& actions) {
        std::vector<std::int32_t> shown;
        for (const Action action : actions) {
            const std::int32_t next =
                std::clamp(length + StepOf(action), kShortestComparison, kLongestComparison);
            const int bellsBefore = screen_->Bells();
            Do(action);
            if (next == length) {
                // At a bound: a beep, and the bar stays.
                EXPECT_TRUE(WaitFor([&] { return screen_->Bells() > bellsBefore; }))
                    << "trial " << n << ": no beep at the bound " << length;
            }
            const bool moved = next != length;
            length = next;
            if (moved) {
                shown.push_back(length);
            }
            if (!WaitForComparison(n, length)) {
                return shown;
            }
        }
        return shown;
    }

    // Enter, then trial n's row once it is recorded: the figure shown is the one recorded, its
    // start and steps say the lengths the screen showed, and its response is the last of them.
    TrialRecord Confirm(std::size_t n, std::int32_t start, const std::vector<std::int32_t>& shown,
                        std::int32_t final) {
        screen_->Key("Return");
        const TrialRecord row = WaitForRow(n);
        EXPECT_EQ(row.trial, n);
        EXPECT_EQ(row.condition, order_[n - 1] + 1);
        EXPECT_EQ(row.method, Method::Adjustment);
        EXPECT_EQ(MethodInteger(row, "start_length"), start) << "trial " << n;
        EXPECT_EQ(row.response, std::to_string(final)) << "trial " << n;
        EXPECT_EQ(LengthsOf(start, MethodText(row, "steps")), shown)
            << "trial " << n << ": steps " << MethodText(row, "steps");
        EXPECT_GE(MethodInteger(row, "adjust_ms"), 0);
        // The row's fields are the plan's: the setting is only in the response.
        const FieldTexts& planned = plan_.conditions[order_[n - 1]];
        EXPECT_TRUE(SamePixels(ExpectedTestPanel(RowFields(row)), ExpectedTestPanel(planned)));
        EXPECT_TRUE(
            SamePixels(ExpectedComparisonPanel(RowFields(row)), ExpectedComparisonPanel(planned)));
        EXPECT_EQ(row.values[FieldIndex(Field::ComparisonLength)],
                  plan_.conditions[order_[n - 1]].ComparisonLength());
        return row;
    }

    static constexpr std::uint64_t kSeed = 5;
    const SessionPlan plan_ = BuiltinPlan();
    std::vector<std::size_t> order_;
    std::vector<std::int32_t> starts_;
};

// Arrows, Shift+arrows and the wheel, each on the screen at once and in the file as taken; the
// instruction that says them is whole on the screen.
TEST_F(AdjustmentScreenTest, EveryStepIsOnTheScreenAndInTheFile) {
    StartSession({"--method", "adjustment"});
    WaitForFigure();
    ExpectWholeInstruction();
    std::int32_t length = starts_[0];
    ASSERT_TRUE(WaitForComparison(1, length));
    const std::vector<std::int32_t> shown =
        Adjust(1, length,
               {Action::Right, Action::Right, Action::ShiftRight, Action::Left, Action::ShiftLeft,
                Action::ShiftLeft, Action::WheelForward, Action::WheelForward, Action::WheelBack});
    Confirm(1, starts_[0], shown, length);

    // The next trial starts at its own start length, after the blank.
    length = starts_[1];
    ASSERT_TRUE(WaitForComparison(2, length));
    screen_->Key("Return");
    const TrialRecord untouched = WaitForRow(2);
    EXPECT_EQ(untouched.response, std::to_string(starts_[1]));
    EXPECT_EQ(MethodText(untouched, "steps"), "");
}

// Shift+Right up to the longest comparison: the last step is cut to the bound and recorded as
// taken; a step at the bound rings the bell and leaves the bar and the file as they were.
TEST_F(AdjustmentScreenTest, AStepAtABoundBeepsAndChangesNothing) {
    StartSession({"--method", "adjustment"});
    WaitForFigure();
    std::int32_t length = starts_[0];
    ASSERT_TRUE(WaitForComparison(1, length));
    std::vector<Action> actions((kLongestComparison - length) / 10 + 1, Action::ShiftRight);
    actions.push_back(Action::Right);
    actions.push_back(Action::WheelForward);
    actions.push_back(Action::Left);
    const std::vector<std::int32_t> shown = Adjust(1, length, actions);
    EXPECT_EQ(length, kLongestComparison - 1);
    Confirm(1, starts_[0], shown, length);
}

// Killed with SIGKILL part-way through trial 2 and started again with --resume: trial 2 comes
// back at its start length, and in the end each trial is in the file once, with the steps of the
// adjustment that was confirmed.
TEST_F(AdjustmentScreenTest, AKilledSessionResumesWithNothingLostOrDoubled) {
    StartSession({"--method", "adjustment"});
    WaitForFigure();
    std::int32_t length = starts_[0];
    ASSERT_TRUE(WaitForComparison(1, length));
    std::vector<std::int32_t> shown = Adjust(1, length, {Action::ShiftLeft, Action::Right});
    Confirm(1, starts_[0], shown, length);
    length = starts_[1];
    ASSERT_TRUE(WaitForComparison(2, length));
    Adjust(2, length, {Action::ShiftRight, Action::ShiftRight});
    session_->Stop(true);
    ASSERT_EQ(Rows().size(), 1U);

    StartSession({"--method", "adjustment", "--resume"});
    WaitForFigure();
    length = starts_[1];
    ASSERT_TRUE(WaitForComparison(2, length));
    shown = Adjust(2, length, {Action::Left, Action::WheelBack});
    Confirm(2, starts_[1], shown, length);
    length = starts_[2];
    ASSERT_TRUE(WaitForComparison(3, length));
    shown = Adjust(3, length, {Action::WheelForward});
    Confirm(3, starts_[2], shown, length);
    const std::vector<TrialRecord> rows = Rows();
    ASSERT_EQ(rows.size(), 3U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].trial, i + 1);
    }
}

}  // namespace
}  // namespace kestrin::testing
