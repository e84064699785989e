// Constant stimuli: a plan's rows as conditions of several comparison lengths, their seeded
// order, and the answers counted for the fit.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "experiment/constant_stimuli.h"
#include "experiment/trial_order.h"

using namespace kestrin;

namespace {

// Builds a plan row from the three fields these tests vary: figure kind, fin-angle text and
// comparison length; every other field keeps its default.
FieldTexts Row(TFigureKind kind, const char* angle, std::int32_t comparison) {
    FieldTexts fields;
    fields.SetFigureKind(kind);
    fields.SetText(TextField::FinAngle, angle);
    fields.SetComparisonLength(comparison);
    return fields;
}

// Rows equal but for ComparisonLength are one condition, by the values drawn ("030" is 30).
TEST(ConstantStimuli, RowsEqualButForTheComparisonAreOneCondition) {
    // Three distinct (kind, angle) pairs among six rows. Row 3's "030" reads as 30, so it joins
    // rows 0 and 1 even though its text differs.
    const std::vector<FieldTexts> rows{
        Row(fkInward, "30", 85),  Row(fkInward, "30", 91),  Row(fkOutward, "30", 85),
        Row(fkInward, "030", 97), Row(fkOutward, "30", 91), Row(fkInward, "45", 85),
    };
    const PlanConditions grouped = GroupConditions(rows);
    // Conditions are numbered in order of first appearance: condition 0 starts at row 0, condition
    // 1 at row 2 and condition 2 at row 5. rowsOfCondition is the inverse mapping, with rows in
    // ascending order.
    EXPECT_EQ(grouped.conditionOfRow, (std::vector<std::size_t>{0, 0, 1, 0, 1, 2}));
    EXPECT_EQ(grouped.rowsOfCondition,
              (std::vector<std::vector<std::size_t>>{{0, 1, 3}, {2, 4}, {5}}));
    // No rows give no conditions.
    EXPECT_TRUE(GroupConditions({}).rowsOfCondition.empty());
}

TEST(ConstantStimuli, EveryRowRepeatsTimesInTheTrialOrderOfTheSeed) {
    std::vector<FieldTexts> rows;
    // Two angles times eight lengths (85, 91, …, 127) make 16 rows. Rows 0-7 have angle 30 and
    // rows 8-15 angle 45, so each condition holds eight consecutive rows.
    for (const char* angle : {"30", "45"}) {
        for (std::int32_t length = 85; length <= 127; length += 6) {
            rows.push_back(Row(fkInward, angle, length));
        }
    }
    const PlanConditions grouped = GroupConditions(rows);
    ASSERT_EQ(grouped.rowsOfCondition.size(), 2U);
    // With the same repeats (5) and seed (42), the trials follow TrialOrder over the plain row
    // indices.
    const std::vector<ConstantTrial> trials = ConstantStimuliOrder(grouped, 5, 42);
    const std::vector<std::size_t> order = TrialOrder(rows.size(), 5, 42);
    ASSERT_EQ(trials.size(), order.size());
    std::map<std::pair<std::size_t, std::size_t>, int> pairs;
    for (std::size_t i = 0; i < trials.size(); ++i) {
        EXPECT_EQ(trials[i].row, order[i]);
        // Dividing and taking the remainder by 8 recover condition and level only because of this
        // row layout; row 13, for example, is condition 1, level 5.
        EXPECT_EQ(trials[i].condition, order[i] / 8);
        EXPECT_EQ(trials[i].level, order[i] % 8);
        ++pairs[{trials[i].condition, trials[i].level}];
    }
    // Sixteen (condition, level) pairs, each five times, account for all 80 trials.
    EXPECT_EQ(pairs.size(), 16U);
    for (const auto& [pair, count] : pairs) {
        EXPECT_EQ(count, 5);
    }
    // The same seed gives the same sequence again.
    EXPECT_EQ(ConstantStimuliOrder(grouped, 5, 42), trials);
}

TEST(ConstantStimuli, AnswersAreCountedByLength) {
    const std::vector<LevelAnswer> answers{{103, true}, {97, false}, {103, false}, {85, false},
                                           {103, true}, {97, true},  {121, true}};
    const std::vector<PsychometricPoint> points = TallyAnswers(answers);
    // Four distinct lengths, returned in ascending order. For example, 103 is answered longer
    // twice in three answers, and 97 once in two.
    ASSERT_EQ(points.size(), 4U);
    const std::vector<std::tuple<double, std::uint64_t, std::uint64_t>> expected{
        {85, 0, 1}, {97, 1, 2}, {103, 2, 3}, {121, 1, 1}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(std::tuple(points[i].level, points[i].longer, points[i].total), expected[i]);
    }
    // No answers give no points.
    EXPECT_TRUE(TallyAnswers({}).empty());
}

}  // namespace
