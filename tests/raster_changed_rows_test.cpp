// The band of rows a raster reports as written since its last fill: every row outside it must
// hold only the fill's colour, or the web engine's RGBA copy, which converts only that band,
// would show stale pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/raster.h"
#include "stimulus/field_texts.h"
#include "stimulus/figure_kinds.h"
#include "stimulus/stimulus_drawings.h"
#include "tests/pixel_set.h"

namespace kestrin {
namespace {

using testing::SamePixels;

// Whether every pixel outside the changed columns of the changed rows has FillColour().
::testing::AssertionResult OnlyTheBandDiffersFromTheFill(const Raster& raster) {
    const Raster::Span band = raster.ChangedRows();
    for (int y = 0; y < raster.Height(); ++y) {
        const bool inBand = y >= band.first && y <= band.last;
        const Raster::Span columns = raster.ChangedColumns(y);
        if (!inBand && columns.first <= columns.last) {
            return ::testing::AssertionFailure() << "row " << y << " outside the band has columns";
        }
        for (int x = 0; x < raster.Width(); ++x) {
            if (inBand && x >= columns.first && x <= columns.last) {
                continue;
            }
            if (!(raster.At(x, y) == raster.FillColour())) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is outside rows " << band.first << ".."
                       << band.last << " or columns " << columns.first << ".." << columns.last
                       << " and not the fill colour";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

bool Empty(Raster::Span band) {
    return band.last < band.first;
}

TEST(RasterChangedRows, FollowWritesAndRestartAtEachFill) {
    Raster raster(10, 10);
    EXPECT_TRUE(Empty(raster.ChangedRows()));
    EXPECT_EQ(raster.FillColour(), kWhite);

    raster.SetPixel(3, 6, kWhite);      // the grid's own colour: nothing changes
    raster.SetPixel(3, -1, kBlack);     // clipped
    raster.FillSpan(12, 0, 9, kBlack);  // clipped
    EXPECT_TRUE(Empty(raster.ChangedRows()));

    raster.SetPixel(3, 6, kBlack);
    raster.FillSpan(2, -5, 4, kBlack);
    raster.SetPixel(8, 2, kBlack);
    EXPECT_EQ(raster.ChangedRows().first, 2);
    EXPECT_EQ(raster.ChangedRows().last, 6);
    EXPECT_EQ(raster.ChangedColumns(2).first, 0);
    EXPECT_EQ(raster.ChangedColumns(2).last, 8);
    EXPECT_EQ(raster.ChangedColumns(6).first, 3);
    EXPECT_EQ(raster.ChangedColumns(6).last, 3);
    EXPECT_TRUE(Empty(raster.ChangedColumns(4)));
    EXPECT_TRUE(OnlyTheBandDiffersFromTheFill(raster));

    const Rgb grey{128, 128, 128};
    raster.FillBox(-3, -3, 20, 20, grey);  // the whole grid: one fill
    EXPECT_TRUE(Empty(raster.ChangedRows()));
    EXPECT_TRUE(Empty(raster.ChangedColumns(2)));
    EXPECT_EQ(raster.FillColour(), grey);
    EXPECT_TRUE(OnlyTheBandDiffersFromTheFill(raster));

    raster.FillBox(4, 8, 5, 9, kWhite);
    EXPECT_EQ(raster.ChangedRows().first, 8);
    EXPECT_EQ(raster.ChangedRows().last, 9);
    EXPECT_EQ(raster.ChangedColumns(9).first, 4);
    EXPECT_EQ(raster.ChangedColumns(9).last, 5);
    EXPECT_TRUE(OnlyTheBandDiffersFromTheFill(raster));

    raster.RevertToFill();
    EXPECT_TRUE(Empty(raster.ChangedRows()));
    EXPECT_TRUE(Empty(raster.ChangedColumns(9)));
    EXPECT_EQ(testing::PixelsOfColour(raster, grey).size(), 100u);
    raster.SetPixel(0, 0, grey);  // the colour it is known to be all of: nothing changes
    EXPECT_TRUE(Empty(raster.ChangedRows()));
    raster.SetPixel(0, 5, kBlack);
    EXPECT_EQ(raster.ChangedRows().first, 5);
    EXPECT_EQ(raster.ChangedRows().last, 5);

    raster.Fill(kWhite);
    EXPECT_TRUE(Empty(raster.ChangedRows()));
    EXPECT_EQ(raster.FillColour(), kWhite);
}

FieldTexts WithText(TFigureKind kind, const std::vector<TextField>& fields,
                    const std::string& text) {
    FieldTexts texts;
    texts.SetFigureKind(kind);
    for (const TextField field : fields) {
        texts.SetText(field, text);
    }
    return texts;
}

// A sequence of figures on the same two panels, so that what one drawing leaves behind is
// cleared by the next: the default figure's band is the rows it blackens, and every band holds
// all that differs from the fill. A third panel is reverted after each drawing, as the web engine
// does once it has the drawing's RGBA: it must be all the fill's colour then, and draw the next
// figure exactly as the panel that was not reverted.
TEST(RasterChangedRows, HoldEverythingEachFigureDraws) {
    const std::vector<TextField> sizes{TextField::ShaftLength,    TextField::ShaftWidth,
                                       TextField::FrameThickness, TextField::FinThickness,
                                       TextField::FinLength,      TextField::PairGap};
    StimulusPanel test;
    StimulusPanel comparison;
    StimulusPanel reverted;
    for (const TFigureKind kind : kFigureKinds) {
        std::vector<FieldTexts> sequence{
            WithText(kind, {}, ""),
            WithText(kind, sizes, "2147483647"),
            WithText(kind, {TextField::FinThickness, TextField::FrameThickness}, "100000"),
            WithText(kind, {TextField::FinAngle}, "77"),
            WithText(kind, sizes, "-2147483648"),
            WithText(kind, {TextField::FinLength}, "150"),
        };
        sequence[1].SetComparisonLength(2147483647);
        sequence[1].SetComparisonHeight(2147483647);
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            DrawTestStimulus(test, sequence[i]);
            DrawComparisonStimulus(comparison, sequence[i]);
            EXPECT_TRUE(OnlyTheBandDiffersFromTheFill(test.Pixels())) << "step " << i;
            EXPECT_TRUE(OnlyTheBandDiffersFromTheFill(comparison.Pixels())) << "step " << i;
            for (const bool drawComparison : {false, true}) {
                if (drawComparison) {
                    DrawComparisonStimulus(reverted, sequence[i]);
                } else {
                    DrawTestStimulus(reverted, sequence[i]);
                }
                EXPECT_TRUE(
                    SamePixels(reverted.Pixels(), (drawComparison ? comparison : test).Pixels()))
                    << "step " << i;
                const Rgb fill = reverted.Pixels().FillColour();
                reverted.RevertPixels();
                EXPECT_TRUE(Empty(reverted.Pixels().ChangedRows()));
                EXPECT_EQ(testing::PixelsOfColour(reverted.Pixels(), fill).size(), 160000u)
                    << "step " << i;
            }
        }
        DrawTestStimulus(test, WithText(kind, {}, ""));
        const Raster::Span band = test.Pixels().ChangedRows();
        ASSERT_FALSE(Empty(band));
        for (const int y : {band.first, band.last}) {
            bool drawn = false;
            for (int x = 0; x < test.Pixels().Width(); ++x) {
                drawn = drawn || !(test.Pixels().At(x, y) == kWhite);
            }
            EXPECT_TRUE(drawn) << "row " << y << " of the band holds nothing of the figure";
        }
    }
}

}  // namespace
}  // namespace kestrin
