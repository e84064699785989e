// The method of adjustment without a window: the start lengths a seed gives (pinned, so that any
// change of the rule shows; the values were worked out from the rule in adjustment.h by a
// separate implementation), their alternation, the steps held to the panel and the response.
#include <gtest/gtest.h>

#include <algorithm>

#include "experiment/adjustment.h"
#include "experiment/adjustment_steps.h"
#include "experiment/session_plan.h"
#include "experiment/trial_order.h"
#include "stimulus/field_names.h"

using namespace kestrin;

namespace {

// Each condition sets only the comparison length, through AssignCheckedFieldText, and leaves every
// other field at its default.
std::vector<FieldTexts> Conditions(std::initializer_list<const char*> comparisonLengths) {
    std::vector<FieldTexts> conditions;
    for (const char* length : comparisonLengths) {
        FieldTexts fields;
        AssignCheckedFieldText(fields, Field::ComparisonLength, length);
        conditions.push_back(fields);
    }
    return conditions;
}

TEST(AdjustmentStarts, ASeedGivesTheseStartsOnEveryPlatform) {
    struct Case {
        std::vector<FieldTexts> conditions;
        std::size_t repeats;
        std::uint64_t seed;
        std::vector<std::int32_t> starts;
    };
    // starts follows trial order, not condition order: entry i is the start of trial i, whose
    // condition is order[i].
    for (const Case& c : {
             Case{Conditions({"150", "150", "150"}), 2, 42, {182, 180, 119, 120, 180, 107}},
             // 380 longer is beyond the panel and held to 399; 3 scaled rounds to 3 or 4.
             Case{Conditions({"100", "380", "3"}), 3, 7, {300, 4, 126, 399, 3, 89, 3, 120, 327}},
         }) {
        // The same seed is used for the trial order and for the starts.
        const std::vector<std::size_t> order = TrialOrder(c.conditions.size(), c.repeats, c.seed);
        EXPECT_EQ(AdjustmentStarts(c.conditions, order, c.seed), c.starts) << "seed " << c.seed;
    }
}

TEST(AdjustmentStarts, EachConditionsRepeatsAlternateShorterAndLongerWithinTheirRanges) {
    const std::vector<FieldTexts> conditions = BuiltinPlan().conditions;
    // The seeds include 0 and the largest 64-bit value as edge cases.
    for (const std::uint64_t seed : {0ULL, 1ULL, 42ULL, 18446744073709551615ULL}) {
        const std::vector<std::size_t> order = TrialOrder(conditions.size(), 6, seed);
        const std::vector<std::int32_t> starts = AdjustmentStarts(conditions, order, seed);
        ASSERT_EQ(starts.size(), order.size());
        std::vector<int> last(conditions.size(), 0);  // -1 shorter, +1 longer, 0 none yet
        std::size_t longerFirst = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The built-in plan's comparison is 150: shorter 105..135, longer 165..195.
            const std::int32_t start = starts[i];
            // As fractions of 150 the ranges are 0.7 to 0.9 and 1.1 to 1.3, so a start below 150
            // is shorter and any other is longer.
            const int direction = start < 150 ? -1 : 1;
            EXPECT_TRUE((start >= 105 && start <= 135) || (start >= 165 && start <= 195)) << start;
            int& before = last[order[i]];
            // A condition's first repeat may go either way and is counted; every later repeat must
            // reverse the one before, giving shorter, longer, shorter or the reverse.
            if (before == 0) {
                longerFirst += direction > 0 ? 1 : 0;
            } else {
                EXPECT_EQ(direction, -before) << "seed " << seed << ", trial " << i + 1;
            }
            before = direction;
        }
        // The first direction is drawn per condition, not fixed.
        EXPECT_GT(longerFirst, 0U) << seed;
        // Between 1 and one less than the count of conditions, so neither all longer nor all
        // shorter came first.
        EXPECT_LT(longerFirst, conditions.size()) << seed;
    }
}

TEST(AdjustmentStarts, TheSameSeedGivesTheSameStartsAndMoreRepeatsOnlyAddToTheEnd) {
    const std::vector<FieldTexts> conditions = BuiltinPlan().conditions;
    const std::vector<std::int32_t> two = AdjustmentStarts(conditions, TrialOrder(16, 2, 9), 9);
    EXPECT_EQ(AdjustmentStarts(conditions, TrialOrder(16, 2, 9), 9), two);
    const std::vector<std::int32_t> three = AdjustmentStarts(conditions, TrialOrder(16, 3, 9), 9);
    // std::equal reads as many starts of three as two has, so three must begin with all of two's
    // starts: a further repeat only appends.
    EXPECT_TRUE(std::equal(two.begin(), two.end(), three.begin()));
    // A different seed must change at least one start.
    EXPECT_NE(AdjustmentStarts(conditions, TrialOrder(16, 2, 10), 10), two);
}

TEST(ApplyStep, StepsAreHeldToThePanelAndRecordedAsTaken) {
    struct Case {
        std::int32_t length;
        std::int32_t step;
        bool moved;
        std::int32_t after;
        const char* steps;
    };
    for (const Case& c : {
             // Lengths stay within 1 to 399: a step that would pass an edge is cut to reach it and
             // recorded as cut (395 + 10 becomes +4, 5 - 10 becomes -4). At the edge, or with step
             // 0, nothing moves, ApplyStep returns false and nothing is recorded.
             Case{150, 1, true, 151, "+1"},
             Case{150, -10, true, 140, "-10"},
             Case{395, 10, true, 399, "+4"},
             Case{5, -10, true, 1, "-4"},
             Case{398, 1, true, 399, "+1"},
             Case{399, 1, false, 399, ""},
             Case{399, 10, false, 399, ""},
             Case{1, -1, false, 1, ""},
             Case{1, -10, false, 1, ""},
             Case{1, 10, true, 11, "+10"},
             Case{150, 0, false, 150, ""},
         }) {
        AdjustmentState state{c.length, ""};
        EXPECT_EQ(ApplyStep(state, c.step), c.moved) << c.length << " " << c.step;
        EXPECT_EQ(state.length, c.after) << c.length << " " << c.step;
        EXPECT_EQ(state.steps, c.steps) << c.length << " " << c.step;
    }
}

TEST(ApplyStep, StepsAppendInOrderAndTheResponseHoldsTheFinalLength) {
    AdjustmentState state{120, ""};
    for (const std::int32_t step : {1, 1, 10, -1, 10, 10}) {
        EXPECT_TRUE(ApplyStep(state, step));
    }
    // Steps are joined without separators, each carrying its sign.
    EXPECT_EQ(state.steps, "+1+1+10-1+10+10");
    const Response response = AdjustmentResponse(120, state, 4321);
    // The final length is 120 + 1 + 1 + 10 - 1 + 10 + 10 = 151, given both as text and as a value.
    EXPECT_EQ(response.text, "151");
    EXPECT_EQ(response.value, 151);
    // The method cells are the start length, the steps record and the third argument as text, in
    // that order; an unmoved state leaves the steps cell empty.
    EXPECT_EQ(response.methodCells, (std::vector<std::string>{"120", "+1+1+10-1+10+10", "4321"}));
    const Response unmoved = AdjustmentResponse(120, {120, ""}, 0);
    EXPECT_EQ(unmoved.methodCells, (std::vector<std::string>{"120", "", "0"}));
}

TEST(StepsCell, TakesSignedStepsOfOneTo399Only) {
    struct Case {
        const char* cell;
        bool valid;
        std::int64_t sum;
    };
    for (const Case& c : {
             // A valid cell is empty or a run of sign-led steps of 1 to 399 without leading zeros.
             // A missing sign, blanks, full-width digits or a number too large for any integer are
             // refused, and StepsSum gives nothing for them. The empty cell sums to 0, and
             // -399+399-4 to -4.
             Case{"", true, 0},
             Case{"+1", true, 1},
             Case{"+1+1+10-1", true, 11},
             Case{"-399+399-4", true, -4},
             Case{"+0", false, 0},
             Case{"+01", false, 0},
             Case{"+400", false, 0},
             Case{"1", false, 0},
             Case{"+", false, 0},
             Case{"+1-", false, 0},
             Case{"+1 +1", false, 0},
             Case{"++1", false, 0},
             Case{"+1x", false, 0},
             Case{"+１", false, 0},
             Case{"+99999999999999999999", false, 0},
         }) {
        EXPECT_EQ(IsStepsCell(c.cell), c.valid) << c.cell;
        if (c.valid) {
            EXPECT_EQ(StepsSum(c.cell), c.sum) << c.cell;
        } else {
            EXPECT_FALSE(StepsSum(c.cell)) << c.cell;
        }
    }
}

}  // namespace
