// The conditions of a session: the built-in design, and plan files with every cell checked
// before the session starts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "experiment/session_plan.h"
#include "export/sha256.h"
#include "export/stimulus_plan.h"
#include "stimulus/field_names.h"
#include "tests/temp_folder.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

TEST(SessionPlan, BuiltinIsFourKindsAtFourAngles) {
    const SessionPlan plan = BuiltinPlan();
    EXPECT_EQ(plan.digest, BuiltinIdentity(plan.conditions));
    ASSERT_EQ(plan.conditions.size(), 16U);
    EXPECT_EQ(plan.conditions[0].FigureKind(), fkInward);
    EXPECT_EQ(plan.conditions[0].FieldText(TextField::FinAngle), "15");
    EXPECT_EQ(plan.conditions[7].FigureKind(), fkOutward);
    EXPECT_EQ(plan.conditions[7].FieldText(TextField::FinAngle), "60");
    EXPECT_EQ(plan.conditions[15].FigureKind(), fkBrentano);
    EXPECT_EQ(plan.conditions[15].FieldText(TextField::ShaftLength), "150");
}

// The design of the files that say plain "builtin": kinds 0 to 3, each at 15, 30, 45, 60.
std::vector<FieldTexts> SixteenConditions() {
    std::vector<FieldTexts> conditions;
    for (const TFigureKind kind : {fkInward, fkOutward, fkStacked, fkBrentano}) {
        for (const char* angle : {"15", "30", "45", "60"}) {
            FieldTexts fields;
            fields.SetFigureKind(kind);
            fields.SetText(TextField::FinAngle, angle);
            conditions.push_back(fields);
        }
    }
    return conditions;
}

TEST(SessionPlan, PlainBuiltinStandsForTheSixteenConditionDesign) {
    EXPECT_EQ(BuiltinIdentity(SixteenConditions()), kPlainBuiltinIdentity);
    EXPECT_EQ(PlanIdentity("builtin"), kPlainBuiltinIdentity);
    EXPECT_EQ(PlanIdentity(std::string(64, 'a')), std::string(64, 'a'));
}

// Today's design is named by the digest of today's rows, whatever the table holds; plain
// "builtin" keeps naming the old design, so its files are never taken for today's.
TEST(SessionPlan, TodaysDesignIsItsRowsDigestAndPlainBuiltinStaysTheOldDesign) {
    const SessionPlan plan = BuiltinPlan();
    EXPECT_EQ(plan.digest, BuiltinIdentity(plan.conditions));
    EXPECT_EQ(PlanIdentity(plan.digest), plan.digest);
    EXPECT_EQ(PlanIdentity("builtin"), BuiltinIdentity(SixteenConditions()));
}

TEST(SessionPlan, TheBuiltinIdentityChangesWithEveryChangeOfTheDesign) {
    const std::vector<FieldTexts> design = SixteenConditions();
    const std::string identity = BuiltinIdentity(design);
    EXPECT_TRUE(identity.starts_with("builtin:")) << identity;
    EXPECT_EQ(identity.size(), 8U + 64U);

    std::vector<FieldTexts> swapped = design;
    std::swap(swapped[0], swapped[1]);
    std::vector<FieldTexts> changed = design;
    changed[5].SetText(TextField::FinLength, "51");
    std::vector<FieldTexts> longer = design;
    longer.push_back(design.back());
    std::vector<FieldTexts> shorter(design.begin(), design.end() - 1);
    for (const auto& other : {swapped, changed, longer, shorter}) {
        EXPECT_NE(BuiltinIdentity(other), identity);
    }
    // Texts that draw the same values are the same design.
    std::vector<FieldTexts> hex = design;
    hex[0].SetText(TextField::FinAngle, "$F");
    EXPECT_EQ(BuiltinIdentity(hex), identity);
}

TEST(SessionPlan, ReadsAPlanFileAndNamesItByItsDigest) {
    TempFolder folder;
    const std::string text = "FigureKind,FinAngle,file,sha256\n3,45,a.bmp,x\n1,20,b.bmp,y\n";
    WriteText(folder.File("plan.csv"), text);
    const SessionPlan plan = ReadSessionPlan(folder.File("plan.csv"));
    EXPECT_EQ(plan.digest, Sha256Hex(std::string_view(text)));
    ASSERT_EQ(plan.conditions.size(), 2U);
    EXPECT_EQ(plan.conditions[0].FigureKind(), fkBrentano);
    EXPECT_EQ(plan.conditions[1].FieldText(TextField::FinAngle), "20");
    EXPECT_EQ(plan.conditions[1].FieldText(TextField::PairGap), "150");
}

TEST(SessionPlan, BadPlansStopTheStartWithWhereTheyAreWrong) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    TempFolder folder;
    const std::string path = folder.File("p.csv");
    for (const Case& c : {
             Case{"cell no integer", "FinAngle\n30\nabc\n",
                  "'abc' は整数ではありません ("
                  "PATH: line 3, column 1)"},
             Case{"figure kind out of range", "FigureKind\n7\n", nullptr},
             Case{"unknown column", "FinAngel\n30\n", nullptr},
             Case{"header only", "FinAngle\n", nullptr},
             Case{"empty file", "", nullptr},
             Case{"wrong cell count", "FinAngle,FinLength\n30\n", nullptr},
         }) {
        WriteText(path, c.text);
        try {
            ReadSessionPlan(path);
            ADD_FAILURE() << c.name;
        } catch (const std::runtime_error& error) {
            if (c.message != nullptr) {
                std::string expected = c.message;
                expected.replace(expected.find("PATH"), 4, path);
                EXPECT_EQ(error.what(), expected) << c.name;
            }
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << c.name;
        }
    }
    EXPECT_THROW(ReadSessionPlan(folder.File("missing.csv")), EPlanError);
}

// Every field's drawn value of each condition: what a session shows of it.
std::vector<std::array<std::int32_t, kFieldCount>> Drawn(const std::vector<FieldTexts>& plan) {
    std::vector<std::array<std::int32_t, kFieldCount>> rows;
    for (const FieldTexts& fields : plan) {
        rows.push_back(AllFieldValues(DrawnParams(fields)));
    }
    return rows;
}

// A plan of one shaft at 30 degrees with one row per comparison length of the range.
std::string SpelledOut(int first, int last, int step) {
    std::string text = "ShaftLength,FinAngle,ComparisonLength\n";
    for (int length = first; length <= last; length += step) {
        text += "150,30," + std::to_string(length) + "\n";
    }
    return text;
}

// A cell's range or list stands for one row per value, in order; several in a row for their
// product, the first such column varying slowest; every reader of a plan file agrees.
TEST(SessionPlan, RangesAndListsStandForTheRowsTheySpellOut) {
    struct Case {
        const char* name;
        std::string text;
        std::string spelledOut;
    };
    const std::vector<Case> cases{
        {"a sweep of lengths", "ShaftLength,FinAngle,ComparisonLength\n150,30,85..127:3\n",
         SpelledOut(85, 127, 3)},
        {"a step past the end", "ShaftLength,FinAngle,ComparisonLength\n150,30,85..128:3\n",
         SpelledOut(85, 127, 3)},
        {"no step", "ShaftLength,FinAngle,ComparisonLength\n150,30,98..102\n",
         SpelledOut(98, 102, 1)},
        {"one value", "ShaftLength,FinAngle,ComparisonLength\n150,30,5..5\n", SpelledOut(5, 5, 1)},
        {"hexadecimal ends", "FinAngle\n$A..$C\n", "FinAngle\n10\n11\n12\n"},
        {"negative values", "FinAngle\n-10..10:10\n", "FinAngle\n-10\n0\n10\n"},
        {"a quoted list", "FinAngle,ShaftLength\n30,\"140,150, 165\"\n",
         "FinAngle,ShaftLength\n30,140\n30,150\n30,165\n"},
        {"a product, the first column slowest",
         "FigureKind,ShaftLength,FinAngle,ComparisonLength\n0..1,150,\"10,20\",100..140:20\n",
         "FigureKind,ShaftLength,FinAngle,ComparisonLength\n"
         "0,150,10,100\n0,150,10,120\n0,150,10,140\n0,150,20,100\n0,150,20,120\n0,150,20,140\n"
         "1,150,10,100\n1,150,10,120\n1,150,10,140\n1,150,20,100\n1,150,20,120\n1,150,20,140\n"},
        {"plain rows around a sweep, in the file's order",
         "FinAngle,ComparisonLength,file\n5,7,a.bmp\n\"10,20\",1..2,b.bmp\n6,8,c.bmp\n",
         "FinAngle,ComparisonLength,file\n5,7,a.bmp\n10,1,b.bmp\n10,2,b.bmp\n20,1,b.bmp\n20,2,b."
         "bmp\n"
         "6,8,c.bmp\n"},
    };
    TempFolder folder;
    const std::string path = folder.File("levels.csv");
    for (const Case& c : cases) {
        const auto expected = Drawn(ReadSessionPlanText(c.spelledOut, "spelled.csv"));
        EXPECT_EQ(Drawn(ReadSessionPlanText(c.text, "levels.csv")), expected) << c.name;
        WriteText(path, c.text);
        const SessionPlan plan = ReadSessionPlan(path);
        EXPECT_EQ(Drawn(plan.conditions), expected) << c.name;
        // The file's digest names the range as written, so resume and pooling see the text.
        EXPECT_EQ(plan.digest, Sha256Hex(std::string_view(c.text))) << c.name;
        std::vector<FieldTexts> visited;
        ForEachSessionCondition(path, [&](const FieldTexts& fields) { visited.push_back(fields); });
        EXPECT_EQ(Drawn(visited), expected) << c.name;
    }
}

// A plan without ranges and lists reads as it always has: its texts as typed.
TEST(SessionPlan, APlainPlanKeepsItsTexts) {
    const std::vector<FieldTexts> plan =
        ReadSessionPlanText("FinAngle,ShaftLength\n 45,$96\n30,150\n", "plain.csv");
    ASSERT_EQ(plan.size(), 2U);
    EXPECT_EQ(plan[0].FieldText(TextField::FinAngle), " 45");
    EXPECT_EQ(plan[0].FieldText(TextField::ShaftLength), "$96");
    EXPECT_EQ(plan[1].FieldText(TextField::FinAngle), "30");
}

TEST(SessionPlan, BadRangesAndListsAreRefusedWithTheCellsPlace) {
    struct Case {
        const char* text;
        const char* shown;    // what(); PATH stands for the plan's name
        const char* english;  // Message().English()
        PlanPlace place;
    };
    const std::vector<Case> cases{
        {"ComparisonLength\n85..x\n",
         "'x' は整数ではありません (PATH: line 2, column 1)",
         "'x' is not an integer (PATH: line 2, column 1)",
         {2, 1}},
        {"FinAngle,ComparisonLength\n30,1..9:\n",
         "'' は整数ではありません (PATH: line 2, column 2)",
         "'' is not an integer (PATH: line 2, column 2)",
         {2, 2}},
        {"FinAngle,ComparisonLength\n30,100\n30,1..9:0\n",
         "the step of a range must be 1 or more (PATH: line 3, column 2)",
         "the step of a range must be 1 or more (PATH: line 3, column 2)",
         {3, 2}},
        {"FinAngle,ComparisonLength\n30,127..85\n",
         "the range 127..85 is empty: its end is below its start (PATH: line 2, column 2)",
         "the range 127..85 is empty: its end is below its start (PATH: line 2, column 2)",
         {2, 2}},
        // Each value of a list or a range is checked as a plain cell of its field is.
        {"FinAngle\n\"10,2O,30\"\n",
         "'2O' は整数ではありません (PATH: line 2, column 1)",
         "'2O' is not an integer (PATH: line 2, column 1)",
         {2, 1}},
        {"FinAngle\n\"10,\"\n",
         "'' は整数ではありません (PATH: line 2, column 1)",
         "'' is not an integer (PATH: line 2, column 1)",
         {2, 1}},
        {"FinAngle,FigureKind\n30,2..9\n",
         "FigureKind must be 0, 1, 2 or 3, not '4' (PATH: line 2, column 2)",
         "FigureKind must be 0, 1, 2 or 3, not '4' (PATH: line 2, column 2)",
         {2, 2}},
        // Counted before anything is spelled out: 10^6 + 1000 conditions.
        {"ShaftLength,ComparisonLength\n5,5\n1..1001,1..1000\n",
         "PATH: line 3: with its ranges and lists the plan comes to more than 1000000 conditions",
         "PATH: line 3: with its ranges and lists the plan comes to more than 1000000 conditions",
         {3, 0}},
    };
    for (const Case& c : cases) {
        try {
            ReadSessionPlanText(c.text, "p.csv");
            ADD_FAILURE() << c.text;
        } catch (const ETranslatableError& error) {
            const auto named = [](std::string text) {
                text.replace(text.find("PATH"), 4, "p.csv");
                return text;
            };
            EXPECT_EQ(error.what(), named(c.shown)) << c.text;
            EXPECT_EQ(error.Message().English(), named(c.english)) << c.text;
            const auto* cell = dynamic_cast<const EPlanCellError*>(&error);
            const auto* plan = dynamic_cast<const EPlanError*>(&error);
            ASSERT_TRUE(cell != nullptr || plan != nullptr) << c.text;
            const PlanPlace place = cell != nullptr ? cell->Place() : plan->Place();
            EXPECT_EQ(place.line, c.place.line) << c.text;
            EXPECT_EQ(place.column, c.place.column) << c.text;
        }
    }
}

// The conditions ForEachSessionCondition hands over before it refuses the plan at line.
std::size_t VisitedBeforeRefusal(const std::string& path, std::size_t line) {
    std::size_t visited = 0;
    try {
        ForEachSessionCondition(path, [&](const FieldTexts&) { ++visited; });
        ADD_FAILURE() << path << " accepted";
    } catch (const EPlanError& error) {
        EXPECT_EQ(error.Place().line, line) << error.what();
    }
    return visited;
}

// A slip of a range's end is refused before a row of it is read, whatever it would come to.
TEST(SessionPlan, AHugeSweepIsRefusedBeforeAnyOfItIsSpelledOut) {
    TempFolder folder;
    const std::string path = folder.File("huge.csv");
    WriteText(path, "ShaftLength,FinLength\n150,30\n1..2000000000,-2147483648..2147483647\n");
    EXPECT_EQ(VisitedBeforeRefusal(path, 3), 1U);
    EXPECT_THROW(ReadSessionPlan(path), EPlanError);
}

// The bound is on the conditions in all, plain rows counted too, whatever their order; a plan
// without ranges and lists has none.
TEST(SessionPlan, TheBoundCountsEveryConditionOfAPlanWithASweep) {
    TempFolder folder;
    const std::string path = folder.File("bound.csv");
    WriteText(path, "ShaftLength,FinAngle\n1..999999,30\n5,5\n5,5\n");
    EXPECT_EQ(VisitedBeforeRefusal(path, 4), 1000000U);

    std::string plain = "FinAngle\n";
    for (int row = 0; row < 1000001; ++row) {
        plain += "5\n";
    }
    WriteText(path, plain);
    std::size_t visited = 0;
    ForEachSessionCondition(path, [&](const FieldTexts&) { ++visited; });
    EXPECT_EQ(visited, 1000001U);
}

}  // namespace
