// The conditions of a session: the built-in design, and plan files with every cell checked
// before the session starts.
#include <gtest/gtest.h>

#include "experiment/session_plan.h"
#include "export/sha256.h"
#include "export/stimulus_plan.h"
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

}  // namespace
