/*
 * Tests ReadStimulusPlan and ReadStimulusPlanFile, which read CSV text with a header row of field
 * names into rows of FieldTexts laid over a base. A manifest's file, sha256, format, panel and ppd
 * columns are also read, and columns ending in _deg are accepted without becoming fields. Problems
 * with the plan's shape throw EPlanError, and a cell that does not convert throws EPlanCellError.
 * Both give the window's wording from what(), English from Message(), and the line and column from
 * Place().
 */
#include "export/stimulus_plan.h"

#include <gtest/gtest.h>

#include <string>

#include "stimulus/stimulus_params.h"
#include "tests/temp_folder.h"

namespace kestrin {
namespace {

TEST(StimulusPlan, RowsSetTheNamedFieldsOverTheBase) {
    FieldTexts base;
    base.SetText(TextField::FinLength, "70");
    const StimulusPlan plan = ReadStimulusPlan(
        "FigureKind,FinAngle,file,ComparisonLength\r\n3, 45,a.bmp,200\r\n0,$1E,b.bmp,150\r\n",
        "plan.csv", base);
    EXPECT_EQ(plan.namedFields,
              (std::vector<Field>{Field::FigureKind, Field::FinAngle, Field::ComparisonLength}));
    EXPECT_TRUE(plan.hasFileColumn);
    ASSERT_EQ(plan.rows.size(), 2u);
    const PlanRow& first = plan.rows[0];
    EXPECT_EQ(first.file, "a.bmp");
    EXPECT_EQ(first.line, 2u);
    EXPECT_EQ(first.fields.FigureKind(), fkBrentano);
    EXPECT_EQ(first.fields.FieldText(TextField::FinAngle), " 45");  // converted when drawn
    EXPECT_EQ(first.fields.ComparisonLength(), 200);
    EXPECT_EQ(first.fields.FieldText(TextField::FinLength), "70");
    // $1E is drawn as 30, since hexadecimal 1E is 30.
    EXPECT_EQ(DrawnParams(plan.rows[1].fields).FinAngle, 30);
}

TEST(StimulusPlan, AManifestIsAPlan) {
    const StimulusPlan plan =
        ReadStimulusPlan("file,ShaftLength,ShaftLength_deg,sha256\n1.png,150,3.0000,ab12\n",
                         "manifest.csv", FieldTexts{});
    ASSERT_EQ(plan.rows.size(), 1u);
    // ShaftLength_deg and sha256 are read without becoming named fields.
    EXPECT_EQ(plan.namedFields, std::vector<Field>{Field::ShaftLength});
    EXPECT_EQ(plan.rows[0].file, "1.png");
}

TEST(StimulusPlan, AManifestsFormatPanelPpdAndSha256AreRead) {
    // The panel text comparison reads as true and test as false. ppd is read as a double, so
    // 1e-300 counts as above 0. An empty sha256 cell stays an empty string.
    const StimulusPlan plan = ReadStimulusPlan(
        "file,FinAngle,sha256,format,panel,ppd,FinLength_deg\n"
        "a,10,ab12,png,comparison,35.2,1.4205\nb.bmp,20,,bmp,test,1e-300,0.0000\n",
        "manifest.csv", FieldTexts{});
    EXPECT_TRUE(plan.hasPpdColumn);
    ASSERT_EQ(plan.rows.size(), 2u);
    EXPECT_EQ(plan.rows[0].sha256, "ab12");
    EXPECT_EQ(plan.rows[0].format, "png");
    EXPECT_EQ(plan.rows[0].comparison, true);
    EXPECT_EQ(plan.rows[0].pixelsPerDegree, 35.2);
    EXPECT_EQ(plan.rows[1].sha256, "");
    EXPECT_EQ(plan.rows[1].comparison, false);
    EXPECT_EQ(plan.rows[1].pixelsPerDegree, 1e-300);
    // Without these columns, the optional fields stay empty and format is "".
    const StimulusPlan old = ReadStimulusPlan("FinAngle\n10\n", "p", FieldTexts{});
    EXPECT_FALSE(old.hasPpdColumn);
    EXPECT_EQ(old.rows[0].format, "");
    EXPECT_FALSE(old.rows[0].comparison.has_value());
    EXPECT_FALSE(old.rows[0].pixelsPerDegree.has_value());
}

TEST(StimulusPlan, ABadFormatPanelOrPpdCellSaysWhere) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"format\nBMP\n", "'BMP' is not a format: bmp or png (p.csv: line 2, column 1)"},
        {"FinAngle,panel\n1,left\n",
         "'left' is not a panel: test or comparison (p.csv: line 2, column 2)"},
        {"ppd\n0\n", "'0' is not a number of pixels per degree above 0 (p.csv: line 2, column 1)"},
        {"ppd\n35,2\n", "p.csv: line 2, column 2: 2 cells where the header has 1"},
        {"ppd\ninf\n",
         "'inf' is not a number of pixels per degree above 0 (p.csv: line 2, column 1)"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadStimulusPlan(text, "p.csv", FieldTexts{});
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(StimulusPlan, AHeaderAloneIsAnEmptyPlan) {
    EXPECT_TRUE(ReadStimulusPlan("ShaftLength\n", "p", FieldTexts{}).rows.empty());
}

// what() is the window's wording, which the renderer shows; Message() says it in English for a
// program that speaks the user's language.
TEST(StimulusPlan, ACellThatDoesNotConvertNamesTheWindowsMessageAndWhere) {
    struct Case {
        std::string text;
        std::string shown;
        std::string english;
    };
    // Only a cell that is not an integer has a what() that differs from its English. A quoted cell
    // holding a newline is one cell at the line where it starts, and it keeps the newline in the
    // message.
    const std::vector<Case> cases{
        {"ShaftLength,FinAngle\n150,30\n150,abc\n",
         "'abc' は整数ではありません (p.csv: line 3, column 2)",
         "'abc' is not an integer (p.csv: line 3, column 2)"},
        {"FinAngle,ShaftLength\n\"x\ny\",1\n",
         "'x\ny' は整数ではありません (p.csv: line 2, column 1)",
         "'x\ny' is not an integer (p.csv: line 2, column 1)"},
        {"FinAngle,ComparisonLength\n1,\n", "'' は整数ではありません (p.csv: line 2, column 2)",
         "'' is not an integer (p.csv: line 2, column 2)"},
        {"FigureKind\n4\n", "FigureKind must be 0, 1, 2 or 3, not '4' (p.csv: line 2, column 1)",
         "FigureKind must be 0, 1, 2 or 3, not '4' (p.csv: line 2, column 1)"},
        {"FinAngle,format\n1,gif\n", "'gif' is not a format: bmp or png (p.csv: line 2, column 2)",
         "'gif' is not a format: bmp or png (p.csv: line 2, column 2)"},
    };
    for (const Case& c : cases) {
        try {
            ReadStimulusPlan(c.text, "p.csv", FieldTexts{});
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const EPlanCellError& error) {
            EXPECT_EQ(error.what(), c.shown);
            EXPECT_EQ(error.Message().English(), c.english);
        }
    }
}

TEST(StimulusPlan, APlanOfTheWrongShapeSaysWhatIsWrong) {
    // A byte-order mark followed by a blank line still counts as no header. Field names must be
    // spelled exactly. The cell count is checked both ways, and an unclosed quote is reported
    // where it opens.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "p.csv: no header row naming the fields"},
        {"\xEF\xBB\xBF\r\n", "p.csv: no header row naming the fields"},
        {"ShaftLenght\n1\n", "p.csv: line 1, column 1: unknown field 'ShaftLenght'"},
        {"FinAngle,FinAngle\n1,2\n",
         "p.csv: line 1, column 2: the column 'FinAngle' appears twice"},
        {"FinAngle,PairGap\n1\n", "p.csv: line 2, column 1: 1 cells where the header has 2"},
        {"FinAngle\n1,2\n", "p.csv: line 2, column 2: 2 cells where the header has 1"},
        {"FinAngle\n\"1\n", "p.csv: a quoted cell that is never closed at line 2, column 1"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadStimulusPlan(text, "p.csv", FieldTexts{});
            ADD_FAILURE() << "accepted " << text;
        } catch (const EPlanError& error) {
            EXPECT_EQ(error.what(), message);
            EXPECT_EQ(error.Message().English(), message);
        }
    }
}

TEST(StimulusPlan, AnErrorKnowsTheLineAndColumnItsMessageNames) {
    struct Case {
        std::string text;
        std::size_t line;
        std::size_t column;
    };
    const std::vector<Case> cases{
        {"ShaftLength,FinAngle\n150,30\n150,abc\n", 3, 2},
        {"FinAngle,ShaftLength\n\"x\ny\",1\n", 2, 1},
        {"FigureKind\n4\n", 2, 1},
        {"PairGap,ShaftLenght\n1\n", 1, 2},
        {"FinAngle,FinAngle\n1,2\n", 1, 2},
        {"FinAngle,PairGap\n1,2\n\n1\n", 4, 1},
        {"FinAngle\n\"1\n", 2, 1},
        {"FinAngle\n1\"2\n", 2, 1},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        // 99, 99 means a case that throws nothing also fails the line and column checks.
        PlanPlace place{99, 99};
        try {
            ReadStimulusPlan(c.text, "p.csv", FieldTexts{});
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const EPlanError& error) {
            place = error.Place();
        } catch (const EPlanCellError& error) {
            place = error.Place();
        }
        EXPECT_EQ(place.line, c.line) << c.text;
        EXPECT_EQ(place.column, c.column) << c.text;
    }
}

TEST(StimulusPlan, ReadsAFileAndNamesOneThatCannotBeRead) {
    const testing::TempFolder folder;
    testing::WriteText(folder.File("plan.csv"), "PairGap\n10\n");
    EXPECT_EQ(ReadStimulusPlanFile(folder.File("plan.csv"), FieldTexts{}).rows.size(), 1u);
    // Both a missing file and a folder fail to read. The reason after the prefix comes from the
    // system, so only the prefix is checked.
    for (const std::string& path : {folder.File("missing.csv"), folder.Path().string()}) {
        try {
            ReadStimulusPlanFile(path, FieldTexts{});
            ADD_FAILURE() << "read " << path;
        } catch (const EPlanError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(path + ": cannot be read: "))
                << error.what();
        }
    }
}

}  // namespace
}  // namespace kestrin
