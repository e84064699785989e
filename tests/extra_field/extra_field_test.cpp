// Built on a copy of the field table with one more edit-box row, TestOnly (default 7), just
// before FigureKind: everything that goes by the table takes the row without a change of its
// own. The tests hold only to where the copy puts the row, so a new row of the real table
// leaves them standing.

#include <gtest/gtest.h>

#include <string>

#include "cli/set_manifest.h"
#include "export/csv_table.h"
#include "export/stimulus_plan.h"
#include "raster/stimulus_panel.h"
#include "stimulus/field_names.h"
#include "stimulus/stimulus_drawings.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

constexpr std::size_t kRow = static_cast<std::size_t>(Field::TestOnly);

TEST(ExtraField, TheRowIsAFieldWithItsNameDefaultAndPlace) {
    EXPECT_EQ(kRow + 1, static_cast<std::size_t>(Field::FigureKind));
    EXPECT_EQ(static_cast<std::size_t>(TextField::TestOnly), kRow);
    EXPECT_EQ(kTextFieldCount, kRow + 1);
    EXPECT_EQ(FieldByName("TestOnly"), Field::TestOnly);
    EXPECT_EQ(FieldInControl("EditTest").name, "TestOnly");
    EXPECT_EQ(TStimulusParams{}.TestOnly, 7);
    EXPECT_EQ(FieldTexts{}.FieldText(TextField::TestOnly), "7");
}

TEST(ExtraField, ATextSetsItAndTheDrawingReadsIt) {
    FieldTexts fields;
    SetFieldFromText(fields, Field::TestOnly, " $10");
    EXPECT_EQ(fields.FieldText(TextField::TestOnly), " $10");
    EXPECT_EQ(DrawnParams(fields).TestOnly, 16);
    EXPECT_EQ(AllFieldValues(DrawnParams(fields))[kRow], 16);

    // The test drawing converts every text field, the new one in its row's place.
    SetFieldFromText(fields, Field::TestOnly, "x");
    StimulusPanel panel;
    EXPECT_THROW(DrawTestStimulus(panel, fields), EConvertError);
    EXPECT_NO_THROW(DrawComparisonStimulus(panel, fields));
}

TEST(ExtraField, APlanHasAColumnForIt) {
    const StimulusPlan plan = ReadStimulusPlan("FinAngle,TestOnly\n45,9\n", "plan.csv", {});
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.namedFields, (std::vector<Field>{Field::FinAngle, Field::TestOnly}));
    EXPECT_EQ(DrawnParams(plan.rows[0].fields).TestOnly, 9);
    try {
        ReadStimulusPlan("TestOnly\nnine\n", "plan.csv", {});
        ADD_FAILURE() << "a cell that does not convert was taken";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "'nine' は整数ではありません (plan.csv: line 2, column 1)");
    }
}

TEST(ExtraField, AManifestWritesItsColumn) {
    TStimulusParams drawn;
    drawn.TestOnly = 12;
    const std::vector<CsvRecord> header = ParseCsv(ManifestHeader(false));
    const std::vector<CsvRecord> row =
        ParseCsv(ManifestRow({"1.bmp", drawn, "ab", ImageFormat::Bmp, false, std::nullopt}));
    ASSERT_EQ(header.size(), 1u);
    ASSERT_EQ(row.size(), 1u);
    ASSERT_EQ(header[0].size(), row[0].size());
    // The file's column, then the fields in the table's order.
    EXPECT_EQ(header[0][1 + kRow].text, "TestOnly");
    EXPECT_EQ(row[0][1 + kRow].text, "12");
    EXPECT_EQ(header[0][2 + kRow].text, "FigureKind");
}

}  // namespace
}  // namespace kestrin
