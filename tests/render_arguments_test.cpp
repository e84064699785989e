#include "render_arguments.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

TEST(RenderArguments, FieldsKeepTheirDefaultsUntilNamed) {
    const auto request = ParseRenderArguments({"-o", "out.bmp", "FinAngle= 45", "PairGap=$10"});
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->comparisonPanel);
    EXPECT_EQ(request->outputPath, "out.bmp");
    EXPECT_EQ(request->fields.FieldText(TextField::FinAngle), " 45");
    EXPECT_EQ(request->fields.FieldText(TextField::PairGap), "$10");
    EXPECT_EQ(request->fields.FieldText(TextField::ShaftLength), "150");
    EXPECT_EQ(request->fields.FieldText(TextField::InnerGrey), "255");
    EXPECT_EQ(request->fields.ComparisonLength(), 150);
    EXPECT_EQ(request->fields.FigureKind(), fkInward);
}

TEST(RenderArguments, TextsStayUnconvertedAndMayHoldAnything) {
    const auto request =
        ParseRenderArguments({"ShaftWidth=a=b", "--comparison", "-o", "-", "FinGrey="});
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->comparisonPanel);
    EXPECT_EQ(request->outputPath, "-");
    EXPECT_EQ(request->fields.FieldText(TextField::ShaftWidth), "a=b");
    EXPECT_EQ(request->fields.FieldText(TextField::FinGrey), "");
}

TEST(RenderArguments, ComparisonSizesReadAsTheSpinBoxesDo) {
    const auto request = ParseRenderArguments(
        {"-o", "x", "ComparisonLength=abc", "ComparisonHeight=$FFFFFFFF", "FigureKind=3"});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fields.ComparisonLength(), 0);
    EXPECT_EQ(request->fields.ComparisonHeight(), -1);
    EXPECT_EQ(request->fields.FigureKind(), fkBrentano);
}

TEST(RenderArguments, RejectsWhatFormsNoRequest) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"ShaftLength=1"},
                                               {"-o"},
                                               {"-o", "x", "Shaftlength=1"},
                                               {"-o", "x", "FigureKind=4"},
                                               {"-o", "x", "FigureKind=-1"},
                                               {"-o", "x", "FigureKind=two"},
                                               {"-o", "x", "ShaftLength"},
                                               {"-o", "x", "--verbose"}}) {
        EXPECT_FALSE(ParseRenderArguments(args)) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace kestrin
