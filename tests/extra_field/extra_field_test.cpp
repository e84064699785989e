// Built on a copy of the field table with one more edit-box row, TestOnly (default 7), before
// FigureKind: everything that goes by the table takes the row without a change of its own.

#include <gtest/gtest.h>

#include <string>

#include "cli/set_manifest.h"
#include "export/stimulus_plan.h"
#include "raster/stimulus_panel.h"
#include "stimulus/field_names.h"
#include "stimulus/stimulus_drawings.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

constexpr std::size_t kRow = static_cast<std::size_t>(Field::TestOnly);

TEST(ExtraField, TheRowIsAFieldWithItsNameDefaultAndPlace) {
    ASSERT_EQ(kFieldCount, 14u);
    EXPECT_EQ(kRow, 10u);
    EXPECT_EQ(static_cast<std::size_t>(TextField::TestOnly), kRow);
    EXPECT_EQ(kTextFieldCount, 11u);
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
    EXPECT_EQ(ManifestHeader(false),
              "file,ShaftLength,ShaftWidth,FrameGrey,InnerGrey,FinGrey,FrameThickness,"
              "FinThickness,FinLength,FinAngle,PairGap,TestOnly,FigureKind,ComparisonLength,"
              "ComparisonHeight,sha256,format,panel\n");
    EXPECT_EQ(ManifestRow({"1.bmp", drawn, "ab", ImageFormat::Bmp, false, std::nullopt}),
              "1.bmp,150,1,0,255,0,1,1,50,30,150,12,0,150,1,ab,bmp,test\n");
}

}  // namespace
}  // namespace kestrin
