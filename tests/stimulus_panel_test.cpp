/*
 * Tests StimulusPanel, a 400 by 400 raster drawn through a Pen, a Brush and a current position, by
 * looking at the pixels each call leaves behind. The tests cover the starting state, the pen-width
 * rules, what Clear resets, and rectangles filled with a clear pen. They also cover lines that
 * leave out their end point, so a closed outline covers each pixel once. Other tests check that a
 * clear-pen line still moves the position, that BeginDrawing resets it to the origin, and that
 * colours are resolved only when a pixel is drawn.
 */
#include "raster/stimulus_panel.h"

#include <gtest/gtest.h>

#include "tests/pixel_set.h"

namespace kestrin {
namespace {

using testing::PixelSet;

TEST(StimulusPanel, StartsWhiteWithTheInitialPenAndBrush) {
    const StimulusPanel panel;
    EXPECT_EQ(panel.Pixels().Width(), 400);
    EXPECT_EQ(panel.Pixels().Height(), 400);
    EXPECT_TRUE(testing::NonWhitePixels(panel.Pixels()).empty());
    EXPECT_EQ(panel.Pen.Style, psSolid);
    EXPECT_EQ(panel.Pen.Color, 0);
    EXPECT_EQ(panel.Pen.Width(), 1);
    // 16777215 is 0xFFFFFF, the same colour Clear puts back in the Brush.
    EXPECT_EQ(panel.Brush.Color, 16777215);
}

TEST(StimulusPanel, NegativePenWidthIsIgnoredAndZeroDrawsLikeOne) {
    StimulusPanel panel;
    panel.Pen.SetWidth(3);
    // A negative width is ignored, so the width stays 3. A width of 0 is stored as 0 but draws one
    // pixel wide.
    panel.Pen.SetWidth(-5);
    EXPECT_EQ(panel.Pen.Width(), 3);
    panel.Pen.SetWidth(0);
    EXPECT_EQ(panel.Pen.Width(), 0);
    panel.MoveTo(10, 10);
    panel.LineTo(20, 10);
    PixelSet row;
    // The span is row 10, columns 10 to 19: the line from 10 to 20 leaves out its end point.
    testing::AddSpan(row, 10, 10, 19);
    EXPECT_EQ(testing::NonWhitePixels(panel.Pixels()), row);
}

TEST(StimulusPanel, ClearWhitensEverythingAndResetsOnlyTheColours) {
    StimulusPanel panel;
    panel.Pen.SetWidth(9);
    panel.Pen.Color = GreyColour(50);
    // A thick line in the corner gives Clear something to erase. Clear then resets the pen and
    // brush colours but leaves the pen style and width alone.
    panel.MoveTo(390, 390);
    panel.LineTo(399, 399);
    panel.Pen.Style = psClear;
    panel.Brush.Color = GreyColour(7);
    panel.Clear();
    EXPECT_TRUE(testing::NonWhitePixels(panel.Pixels()).empty());
    EXPECT_EQ(panel.Brush.Color, 16777215);
    EXPECT_EQ(panel.Pen.Color, 0);
    EXPECT_EQ(panel.Pen.Style, psClear);
    EXPECT_EQ(panel.Pen.Width(), 9);
}

// x1 to y2 are the corners passed to Rectangle. left to bottom are the expected filled box, both
// ends included.
struct RectangleCase {
    const char* name;
    std::int32_t x1, y1, x2, y2;
    int left, top, right, bottom;  // the filled box; right < left when nothing is filled
};

class ClearPenRectangle : public ::testing::TestWithParam<RectangleCase> {};

// With a clear pen the fill stops two pixels short of each larger coordinate. Corners 124,198 and
// 275,201 fill x 124 to 273 and y 198 to 199, and corners one column apart fill nothing. The
// corners are sorted first, and the box is clipped to the panel.
TEST_P(ClearPenRectangle, FillsAllButTheRightAndBottomEdges) {
    const RectangleCase& c = GetParam();
    StimulusPanel panel;
    panel.Pen.Style = psClear;
    panel.Brush.Color = GreyColour(128);
    panel.Rectangle(c.x1, c.y1, c.x2, c.y2);
    PixelSet expected;
    testing::AddBox(expected, c.left, c.top, c.right, c.bottom);
    // The first check finds the grey box, and the second shows that nothing else on the panel
    // changed.
    EXPECT_EQ(testing::PixelsOfColour(panel.Pixels(), {128, 128, 128}), expected) << c.name;
    EXPECT_EQ(testing::NonWhitePixels(panel.Pixels()), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ClearPenRectangle,
    ::testing::Values(RectangleCase{"twoRows", 124, 198, 275, 201, 124, 198, 273, 199},
                      RectangleCase{"oneColumnApart", 124, 198, 125, 260, 0, 0, -1, -1},
                      RectangleCase{"sameX", 124, 198, 124, 260, 0, 0, -1, -1},
                      RectangleCase{"reversed", 275, 201, 124, 198, 124, 198, 273, 199},
                      RectangleCase{"reversedX", 275, 198, 124, 201, 124, 198, 273, 199},
                      RectangleCase{"clippedAtEdges", -5, -5, 1000, 3, 0, 0, 399, 1},
                      RectangleCase{"extreme", -2147483647 - 1, -2147483647 - 1, 2147483647,
                                    2147483647, 0, 0, 399, 399}));

// Each LineTo leaves out its end point, and the next line starts there, so every corner pixel is
// drawn once. Rows 198 and 200 give 150 pixels each, and the two side pixels on row 199 bring the
// total to 302.
TEST(StimulusPanel, ClosedOutlineCoversEachBorderPixelOnce) {
    StimulusPanel panel;
    panel.MoveTo(124, 198);
    panel.LineTo(273, 198);
    panel.LineTo(273, 200);
    panel.LineTo(124, 200);
    panel.LineTo(124, 198);
    PixelSet border;
    testing::AddSpan(border, 198, 124, 273);
    testing::AddSpan(border, 200, 124, 273);
    border.insert({124, 199});
    border.insert({273, 199});
    EXPECT_EQ(border.size(), 302u);
    EXPECT_EQ(testing::NonWhitePixels(panel.Pixels()), border);

    // When the outline collapses onto one row, the line back from 273 to 124 covers 273 down to
    // 125. Together with the first line's 124 to 272, the row is exactly 124 to 273, and the
    // zero-length lines add nothing.
    StimulusPanel flat;
    flat.MoveTo(124, 199);
    flat.LineTo(273, 199);
    flat.LineTo(273, 199);
    flat.LineTo(124, 199);
    flat.LineTo(124, 199);
    PixelSet row;
    testing::AddSpan(row, 199, 124, 273);
    EXPECT_EQ(testing::NonWhitePixels(flat.Pixels()), row);
}

TEST(StimulusPanel, ClearPenLineMovesWithoutDrawing) {
    StimulusPanel panel;
    panel.Pen.Style = psClear;
    panel.MoveTo(10, 10);
    panel.LineTo(300, 200);
    EXPECT_TRUE(testing::NonWhitePixels(panel.Pixels()).empty());
    // The next line starts where the clear one ended.
    panel.Pen.Style = psSolid;
    // The clear line left the position at 300,200, so this line covers rows 200 to 202 and leaves
    // out 203.
    panel.LineTo(300, 203);
    const PixelSet column{{300, 200}, {300, 201}, {300, 202}};
    EXPECT_EQ(testing::NonWhitePixels(panel.Pixels()), column);
}

TEST(StimulusPanel, EachDrawingStartsAtTheOrigin) {
    StimulusPanel panel;
    panel.MoveTo(10, 10);
    // BeginDrawing drops the earlier MoveTo, so the line starts from 0,0.
    panel.BeginDrawing();
    panel.LineTo(0, 3);
    PixelSet column{{0, 0}, {0, 1}, {0, 2}};
    EXPECT_EQ(testing::NonWhitePixels(panel.Pixels()), column);
}

TEST(StimulusPanel, ColourValuesResolveWhenDrawing) {
    StimulusPanel panel;
    // GreyColour accepts 600, and it turns into the Rgb below only when the pixel is set.
    panel.Pen.Color = GreyColour(600);
    panel.MoveTo(0, 0);
    panel.LineTo(1, 0);
    EXPECT_EQ(panel.Pixels().At(0, 0), (Rgb{0x58, 0x5A, 0x5A}));
}

}  // namespace
}  // namespace kestrin
