// The conditions of a session: the built-in design, and plan files with every cell checked
// before the session starts.
#include <gtest/gtest.h>

#include "session_plan.h"
#include "sha256.h"
#include "stimulus_plan.h"
#include "temp_folder.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// Sixteen rows: row 0 is inward at fin angle 15, row 7 outward at 60, and row 15 Brentano with
// shaft 150. The digest is the literal word "builtin" rather than a hash of any file.
TEST(SessionPlan, BuiltinIsFourKindsAtFourAngles) {
    const SessionPlan plan = BuiltinPlan();
    EXPECT_EQ(plan.digest, "builtin");
    ASSERT_EQ(plan.conditions.size(), 16U);
    EXPECT_EQ(plan.conditions[0].FigureKind(), fkInward);
    EXPECT_EQ(plan.conditions[0].FieldText(TextField::FinAngle), "15");
    EXPECT_EQ(plan.conditions[7].FigureKind(), fkOutward);
    EXPECT_EQ(plan.conditions[7].FieldText(TextField::FinAngle), "60");
    EXPECT_EQ(plan.conditions[15].FigureKind(), fkBrentano);
    EXPECT_EQ(plan.conditions[15].FieldText(TextField::ShaftLength), "150");
}

TEST(SessionPlan, ReadsAPlanFileAndNamesItByItsDigest) {
    TempFolder folder;
    // The columns file and sha256 are taken without complaint next to the field columns. Fields
    // the file leaves out keep their defaults, as PairGap shows below.
    const std::string text = "FigureKind,FinAngle,file,sha256\n3,45,a.bmp,x\n1,20,b.bmp,y\n";
    WriteText(folder.File("plan.csv"), text);
    const SessionPlan plan = ReadSessionPlan(folder.File("plan.csv"));
    // The digest is the SHA-256 of the file's whole text, so changing any byte of the plan gives a
    // new name.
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
    // A file that does not exist throws EPlanError in particular, not just any runtime_error.
    EXPECT_THROW(ReadSessionPlan(folder.File("missing.csv")), EPlanError);
}

}  // namespace
