/*
 * Draws each figure kind and the comparison bar into a StimulusPanel, then compares two pixel sets
 * with a set built from reference lines, round strokes and boxes. One set holds the pixels that
 * are exactly black, the other every pixel that is not white. The expected set is built for the
 * pen widths in use: thin lines for thin pens, round strokes for pens of width 2 or more. Other
 * tests check the interior and part greys, that a field that fails to convert leaves the panel
 * white, and which field each drawing reads first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stimulus/field_texts.h"
#include "stimulus/stimulus_drawings.h"
#include "stimulus/text_to_int.h"
#include "tests/pixel_set.h"
#include "tests/reference_line.h"
#include "tests/reference_stroke.h"

namespace kestrin {
namespace {

using testing::PixelSet;
using testing::Union;

// A straight segment from one point to another, drawn as a fin or as one side of an outline.
struct Fin {
    Point from;
    Point to;
};

// Pixels of one-pixel reference lines, one line per fin.
PixelSet Fins(const std::vector<Fin>& fins) {
    PixelSet set;
    for (const Fin& f : fins) {
        const PixelSet line = testing::ReferenceLine(f.from, f.to);
        set.insert(line.begin(), line.end());
    }
    return set;
}

// The fins drawn with a round pen of width >= 2.
PixelSet ThickFins(const std::vector<Fin>& fins, std::int32_t width) {
    PixelSet set;
    for (const Fin& f : fins) {
        set = Union(set, testing::ReferenceStroke(f.from, f.to, width));
    }
    return set;
}

// A closed outline of the box xl..xr x yt..yb with a round pen of width >= 2: four strokes, each
// with its round ends.
PixelSet ThickOutline(int xl, int xr, int yt, int yb, std::int32_t width) {
    // The corners run clockwise from the top left, so each corner is the end of two strokes. For a
    // one-row box such as rows 199..199, the outline is one line stroked twice.
    return ThickFins(
        {{{xl, yt}, {xr, yt}}, {{xr, yt}, {xr, yb}}, {{xr, yb}, {xl, yb}}, {{xl, yb}, {xl, yt}}},
        width);
}

// Rows and columns are inclusive, and rows come first here although AddBox takes the column first.
// For example, Rows(199, 199, 124, 273) is one row of 150 pixels.
PixelSet Rows(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    PixelSet set;
    testing::AddBox(set, firstColumn, firstRow, lastColumn, lastRow);
    return set;
}

// When both sets equal the expected set, every drawn pixel is black.
struct Drawn {
    PixelSet black;
    PixelSet nonWhite;
};

Drawn DrawTest(const FieldTexts& fields) {
    StimulusPanel panel;
    DrawTestStimulus(panel, fields);
    return {testing::PixelsOfColour(panel.Pixels(), kBlack),
            testing::NonWhitePixels(panel.Pixels())};
}

// Starts from the default texts and overrides only the listed fields.
FieldTexts Fields(TFigureKind kind, std::vector<std::pair<TextField, std::string>> texts = {}) {
    FieldTexts fields;
    fields.SetFigureKind(kind);
    for (auto& [field, text] : texts) {
        fields.SetText(field, text);
    }
    return fields;
}

struct FigureCase {
    const char* name;
    FieldTexts fields;
    PixelSet expectedBlack;
};

class TestFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(TestFigure, CoversExactlyTheExpectedPixels) {
    const FigureCase& c = GetParam();
    const Drawn drawn = DrawTest(c.fields);
    EXPECT_EQ(drawn.black, c.expectedBlack) << c.name;
    // Catches a pixel of another grey, which the black set alone would miss.
    EXPECT_EQ(drawn.nonWhite, c.expectedBlack) << c.name << ": a pixel in another colour";
}

std::vector<FigureCase> FigureCases() {
    // The default shaft is row 199, columns 124 to 273: 150 pixels long and one row high. The
    // comparison bar's defaults give the same span.
    const PixelSet shaft = Rows(199, 199, 124, 273);
    // With the defaults, each fin reaches 43 columns along and 25 rows up or down from its shaft
    // end. Inward fins end at 167 and 230, outward fins at 81 and 316. The stacked shafts lie 150
    // rows apart, with the upper pair outward and the lower pair inward.
    return {
        {"inwardDefaults", Fields(fkInward),
         Union(shaft, Fins({{{124, 199}, {167, 174}},
                            {{124, 199}, {167, 224}},
                            {{273, 199}, {230, 174}},
                            {{273, 199}, {230, 224}}}))},
        {"outwardDefaults", Fields(fkOutward),
         Union(shaft, Fins({{{124, 199}, {81, 174}},
                            {{124, 199}, {81, 224}},
                            {{273, 199}, {316, 174}},
                            {{273, 199}, {316, 224}}}))},
        {"stackedDefaults", Fields(fkStacked),
         Union(Union(Rows(124, 124, 124, 273), Rows(274, 274, 124, 273)),
               Fins({{{124, 124}, {81, 99}},
                     {{124, 124}, {81, 149}},
                     {{273, 124}, {316, 99}},
                     {{273, 124}, {316, 149}},
                     {{124, 274}, {167, 249}},
                     {{124, 274}, {167, 299}},
                     {{273, 274}, {230, 249}},
                     {{273, 274}, {230, 299}}}))},
        {"brentanoDefaults", Fields(fkBrentano),
         Union(Rows(199, 199, 74, 373), Fins({{{74, 199}, {31, 174}},
                                              {{74, 199}, {31, 224}},
                                              {{223, 199}, {266, 174}},
                                              {{223, 199}, {266, 224}},
                                              {{373, 199}, {330, 174}},
                                              {{373, 199}, {330, 224}}}))},
        // W = 0: the thin fill lies on row 200, the bottom row is 199.
        {"inwardWidthZero", Fields(fkInward, {{TextField::ShaftWidth, "0"}}),
         Union(Rows(199, 200, 124, 273), Fins({{{124, 200}, {167, 175}},
                                               {{124, 199}, {167, 224}},
                                               {{273, 200}, {230, 175}},
                                               {{273, 199}, {230, 224}}}))},
        {"inwardWidthTwo", Fields(fkInward, {{TextField::ShaftWidth, "2"}}),
         Union(Rows(198, 199, 124, 273), Fins({{{124, 198}, {167, 173}},
                                               {{124, 199}, {167, 224}},
                                               {{273, 198}, {230, 173}},
                                               {{273, 199}, {230, 224}}}))},
        // No outline: the white shaft vanishes on white, the fins stay.
        {"inwardNoOutline", Fields(fkInward, {{TextField::FrameThickness, "0"}}),
         Fins({{{124, 199}, {167, 174}},
               {{124, 199}, {167, 224}},
               {{273, 199}, {230, 174}},
               {{273, 199}, {230, 224}}})},
        {"stackedOddGap",
         Fields(fkStacked, {{TextField::PairGap, "151"}, {TextField::FinThickness, "0"}}),
         Union(Rows(123, 123, 124, 273), Rows(275, 275, 124, 273))},
        {"brentanoNoFinLength",
         Fields(fkBrentano, {{TextField::FinLength, "0"}, {TextField::FinThickness, "0"}}),
         Rows(199, 199, 49, 348)},
        // Thick pens: every fin and every side of an outline is a stroke with round ends.
        {"inwardThickFins", Fields(fkInward, {{TextField::FinThickness, "5"}}),
         Union(shaft, ThickFins({{{124, 199}, {167, 174}},
                                 {{124, 199}, {167, 224}},
                                 {{273, 199}, {230, 174}},
                                 {{273, 199}, {230, 224}}},
                                5))},
        {"outwardThickPens",
         Fields(fkOutward, {{TextField::FinThickness, "4"}, {TextField::FrameThickness, "3"}}),
         Union(ThickOutline(124, 273, 199, 199, 3), ThickFins({{{124, 199}, {81, 174}},
                                                               {{124, 199}, {81, 224}},
                                                               {{273, 199}, {316, 174}},
                                                               {{273, 199}, {316, 224}}},
                                                              4))},
        // W = 9: the shaft's rows 195..203, its white inside covered by nothing but white.
        {"inwardWideShaftThickFrame",
         Fields(fkInward, {{TextField::ShaftWidth, "9"}, {TextField::FrameThickness, "6"}}),
         Union(ThickOutline(124, 273, 195, 203, 6), Fins({{{124, 195}, {167, 170}},
                                                          {{124, 203}, {167, 228}},
                                                          {{273, 195}, {230, 170}},
                                                          {{273, 203}, {230, 228}}}))},
        {"stackedThickFrames",
         Fields(fkStacked, {{TextField::FrameThickness, "8"}, {TextField::FinThickness, "0"}}),
         Union(ThickOutline(124, 273, 124, 124, 8), ThickOutline(124, 273, 274, 274, 8))},
        {"brentanoThickPens",
         Fields(fkBrentano, {{TextField::FinThickness, "3"}, {TextField::FrameThickness, "2"}}),
         Union(Union(ThickOutline(74, 223, 199, 199, 2), ThickOutline(223, 373, 199, 199, 2)),
               ThickFins({{{74, 199}, {31, 174}},
                          {{74, 199}, {31, 224}},
                          {{223, 199}, {266, 174}},
                          {{223, 199}, {266, 224}},
                          {{373, 199}, {330, 174}},
                          {{373, 199}, {330, 224}}},
                         3))},
    };
}

// Each FigureCase becomes one test, reported with its index.
INSTANTIATE_TEST_SUITE_P(Kinds, TestFigure, ::testing::ValuesIn(FigureCases()));

TEST(TestFigure, ThickShaftShowsItsInteriorInsideTheOutline) {
    FieldTexts fields = Fields(fkOutward, {{TextField::ShaftWidth, "5"},
                                           {TextField::InnerGrey, "128"},
                                           {TextField::FinThickness, "0"}});
    StimulusPanel panel;
    DrawTestStimulus(panel, fields);
    // W = 5: rows 197..201, columns 124..273; the one-pixel outline on the border.
    EXPECT_EQ(testing::PixelsOfColour(panel.Pixels(), {128, 128, 128}), Rows(198, 200, 125, 272));
    // The black pixels are the 5-row box minus its grey interior, so the outline is one pixel
    // thick.
    PixelSet border = Rows(197, 201, 124, 273);
    for (const auto& p : Rows(198, 200, 125, 272)) {
        border.erase(p);
    }
    EXPECT_EQ(testing::PixelsOfColour(panel.Pixels(), kBlack), border);
}

TEST(TestFigure, FinGreyAndFrameGreyColourTheirParts) {
    FieldTexts fields =
        Fields(fkInward, {{TextField::FinGrey, "100"}, {TextField::FrameGrey, "50"}});
    StimulusPanel panel;
    DrawTestStimulus(panel, fields);
    const Raster& r = panel.Pixels();
    // Column 150 of row 199 is on the shaft away from any fin, so it shows the frame grey.
    EXPECT_EQ(r.At(150, 199), (Rgb{50, 50, 50}));
    // The fins' first pixels lie on the shaft, which the outline then covers.
    EXPECT_EQ(r.At(124, 199), (Rgb{50, 50, 50}));
    // (166, 175) lies on the upper left fin near its free end, from (124, 199) to (167, 174), so
    // it shows the fin grey.
    EXPECT_EQ(r.At(166, 175), (Rgb{100, 100, 100}));
}

TEST(TestFigure, AFieldThatDoesNotConvertLeavesThePanelWhite) {
    StimulusPanel panel;
    DrawTestStimulus(panel, Fields(fkInward));
    // Making sure the panel is drawn first means the white panel afterwards shows that the failing
    // draw cleared it.
    ASSERT_FALSE(testing::NonWhitePixels(panel.Pixels()).empty());
    FieldTexts bad = Fields(fkInward, {{TextField::PairGap, "12a"}});
    EXPECT_THROW(DrawTestStimulus(panel, bad), EConvertError);
    EXPECT_TRUE(testing::NonWhitePixels(panel.Pixels()).empty());
}

// Returns the conversion error's message, or "converted" when the drawing succeeds. Any other
// exception passes through.
std::string FailingText(const StimulusFieldSource& fields, bool comparison) {
    StimulusPanel panel;
    try {
        if (comparison) {
            DrawComparisonStimulus(panel, fields);
        } else {
            DrawTestStimulus(panel, fields);
        }
    } catch (const EConvertError& error) {
        return error.what();
    }
    return "converted";
}

TEST(ReadingOrder, EachDrawingReportsTheFirstBadFieldItReads) {
    const FieldTexts both =
        Fields(fkInward, {{TextField::ShaftLength, ""}, {TextField::FrameGrey, "x"}});
    // The test drawing fails on the empty shaft length first. The comparison never reads the shaft
    // length, so it fails on the frame grey.
    EXPECT_EQ(FailingText(both, false), "'' は整数ではありません");
    EXPECT_EQ(FailingText(both, true), "'x' は整数ではありません");

    // The test drawing reads Edit9 (FinGrey) before Edit7 (FrameThickness).
    const FieldTexts order =
        Fields(fkInward, {{TextField::FrameThickness, "t"}, {TextField::FinGrey, "g"}});
    EXPECT_EQ(FailingText(order, false), "'g' は整数ではありません");
    EXPECT_EQ(FailingText(order, true), "'g' は整数ではありません");

    // The comparison converts fields it does not use, but never the shaft's or the gap's.
    for (const TextField unused :
         {TextField::FinGrey, TextField::FinThickness, TextField::FinLength, TextField::FinAngle}) {
        EXPECT_EQ(FailingText(Fields(fkInward, {{unused, "?"}}), true), "'?' は整数ではありません");
    }
    for (const TextField ignored :
         {TextField::ShaftLength, TextField::ShaftWidth, TextField::PairGap}) {
        // A bad text in any of these fields still lets the comparison draw.
        EXPECT_EQ(FailingText(Fields(fkInward, {{ignored, "?"}}), true), "converted");
    }
}

struct ComparisonCase {
    const char* name;
    std::int32_t length;
    std::int32_t height;
    PixelSet expectedBlack;
};

class ComparisonBar : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(ComparisonBar, CoversExactlyTheExpectedPixels) {
    const ComparisonCase& c = GetParam();
    FieldTexts fields;
    fields.SetComparisonLength(c.length);
    fields.SetComparisonHeight(c.height);
    StimulusPanel panel;
    DrawComparisonStimulus(panel, fields);
    EXPECT_EQ(testing::PixelsOfColour(panel.Pixels(), kBlack), c.expectedBlack) << c.name;
    EXPECT_EQ(testing::NonWhitePixels(panel.Pixels()), c.expectedBlack) << c.name;
}

// Height 2 adds row 198 above the default row. A length or height of 0 gives a span of two pixels,
// columns 199..200 or rows 199..200.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ComparisonBar,
    ::testing::Values(ComparisonCase{"defaults", 150, 1, Rows(199, 199, 124, 273)},
                      ComparisonCase{"heightTwo", 150, 2, Rows(198, 199, 124, 273)},
                      ComparisonCase{"lengthZero", 0, 1, Rows(199, 199, 199, 200)},
                      ComparisonCase{"heightZero", 150, 0, Rows(199, 200, 124, 273)}));

TEST(ComparisonBar, AFieldThatDoesNotConvertLeavesItWhite) {
    StimulusPanel panel;
    // Default fields draw a bar, so the panel is non-white before the failing draw.
    DrawComparisonStimulus(panel, FieldTexts{});
    ASSERT_FALSE(testing::NonWhitePixels(panel.Pixels()).empty());
    // "30°" is not an integer, and the comparison converts the fin angle even though it does not
    // use it.
    EXPECT_THROW(DrawComparisonStimulus(panel, Fields(fkInward, {{TextField::FinAngle, "30°"}})),
                 EConvertError);
    EXPECT_TRUE(testing::NonWhitePixels(panel.Pixels()).empty());
}

TEST(ComparisonBar, DoesNotFollowTheTestFigure) {
    FieldTexts fields =
        Fields(fkBrentano, {{TextField::ShaftLength, "300"}, {TextField::FinLength, "80"}});
    StimulusPanel panel;
    DrawComparisonStimulus(panel, fields);
    // A 300-pixel shaft in a Brentano figure leaves the bar at its default row 199, columns 124 to
    // 273.
    EXPECT_EQ(testing::NonWhitePixels(panel.Pixels()), Rows(199, 199, 124, 273));
}

}  // namespace
}  // namespace kestrin
