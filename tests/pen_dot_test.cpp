/*
 * Checks the round pen's dot against a table of row insets for widths 2 to 40, and checks
 * symmetry, bounds and the growth of insets up to the largest int width. DrawPenDot is compared
 * with hand-listed spans and with ReferenceDot, which builds the dot row by row. That comparison
 * places the dot across and beyond a small raster's edges.
 */
#include "raster/pen_dot.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/pixel_set.h"

namespace kestrin {
namespace {

// The round pen's dot for each width 2..40: the insets of its rows from the top.
constexpr const char* kDotTable = R"(
2: 0 0
3: 1 0 1
4: 1 0 0 1
5: 1 0 0 0 1
6: 2 1 0 0 1 2
7: 2 1 0 0 0 1 2
8: 2 1 0 0 0 0 1 2
9: 3 1 1 0 0 0 1 1 3
10: 3 2 1 0 0 0 0 1 2 3
11: 3 2 1 0 0 0 0 0 1 2 3
12: 4 2 1 1 0 0 0 0 1 1 2 4
13: 4 3 2 1 0 0 0 0 0 1 2 3 4
14: 5 3 2 1 1 0 0 0 0 1 1 2 3 5
15: 5 3 2 1 1 0 0 0 0 0 1 1 2 3 5
16: 5 4 2 2 1 0 0 0 0 0 0 1 2 2 4 5
17: 6 4 3 2 1 1 0 0 0 0 0 1 1 2 3 4 6
18: 6 4 3 2 1 1 0 0 0 0 0 0 1 1 2 3 4 6
19: 7 5 3 2 2 1 1 0 0 0 0 0 1 1 2 2 3 5 7
20: 7 5 4 3 2 1 1 0 0 0 0 0 0 1 1 2 3 4 5 7
21: 7 5 4 3 2 1 1 0 0 0 0 0 0 0 1 1 2 3 4 5 7
22: 8 6 4 3 2 2 1 1 0 0 0 0 0 0 1 1 2 2 3 4 6 8
23: 8 6 5 3 3 2 1 1 0 0 0 0 0 0 0 1 1 2 3 3 5 6 8
24: 9 6 5 4 3 2 1 1 1 0 0 0 0 0 0 1 1 1 2 3 4 5 6 9
25: 9 7 5 4 3 2 2 1 1 0 0 0 0 0 0 0 1 1 2 2 3 4 5 7 9
26: 10 7 6 4 3 3 2 1 1 1 0 0 0 0 0 0 1 1 1 2 3 3 4 6 7 10
27: 10 7 6 5 4 3 2 1 1 1 0 0 0 0 0 0 0 1 1 1 2 3 4 5 6 7 10
28: 10 8 6 5 4 3 2 2 1 1 0 0 0 0 0 0 0 0 1 1 2 2 3 4 5 6 8 10
29: 11 8 7 5 4 3 3 2 1 1 1 0 0 0 0 0 0 0 1 1 1 2 3 3 4 5 7 8 11
30: 11 9 7 6 5 4 3 2 2 1 1 0 0 0 0 0 0 0 0 1 1 2 2 3 4 5 6 7 9 11
31: 12 9 7 6 5 4 3 2 2 1 1 1 0 0 0 0 0 0 0 1 1 1 2 2 3 4 5 6 7 9 12
32: 12 9 8 6 5 4 3 3 2 1 1 1 0 0 0 0 0 0 0 0 1 1 1 2 3 3 4 5 6 8 9 12
33: 13 10 8 7 5 4 4 3 2 2 1 1 1 0 0 0 0 0 0 0 1 1 1 2 2 3 4 4 5 7 8 10 13
34: 13 10 8 7 6 5 4 3 2 2 1 1 1 0 0 0 0 0 0 0 0 1 1 1 2 2 3 4 5 6 7 8 10 13
35: 13 11 9 7 6 5 4 3 3 2 2 1 1 0 0 0 0 0 0 0 0 0 1 1 2 2 3 3 4 5 6 7 9 11 13
36: 14 11 9 8 6 5 4 4 3 2 2 1 1 1 0 0 0 0 0 0 0 0 1 1 1 2 2 3 4 4 5 6 8 9 11 14
37: 14 11 9 8 7 6 5 4 3 2 2 1 1 1 0 0 0 0 0 0 0 0 0 1 1 1 2 2 3 4 5 6 7 8 9 11 14
38: 15 12 10 8 7 6 5 4 3 3 2 2 1 1 1 0 0 0 0 0 0 0 0 1 1 1 2 2 3 3 4 5 6 7 8 10 12 15
39: 15 12 10 9 7 6 5 4 4 3 2 2 1 1 1 0 0 0 0 0 0 0 0 0 1 1 1 2 2 3 4 4 5 6 7 9 10 12 15
40: 16 13 10 9 8 6 5 5 4 3 2 2 2 1 1 1 0 0 0 0 0 0 0 0 1 1 1 2 2 2 3 4 5 5 6 8 9 10 13 16
)";

// The raw string starts with a newline, so its first line is empty and is skipped. For each other
// line, only the text after the colon is read, so the width label is dropped and row i belongs to
// width i + 2.
std::vector<std::vector<std::int64_t>> ParseTable() {
    std::vector<std::vector<std::int64_t>> rows;
    std::istringstream lines(kDotTable);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line.substr(line.find(':') + 1));
        std::vector<std::int64_t> insets;
        // Extraction stops at the end of the line or at the first token that is not an integer.
        for (std::int64_t inset = 0; fields >> inset;) {
            insets.push_back(inset);
        }
        rows.push_back(insets);
    }
    return rows;
}

TEST(PenDot, InsetsMatchThePensShapesForWidthsTwoToForty) {
    const auto table = ParseTable();
    // Widths 2 through 40 make 39 rows.
    ASSERT_EQ(table.size(), 39u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // For example, i = 0 gives width 2, and its row must hold exactly two insets.
        const auto width = static_cast<std::int64_t>(i + 2);
        ASSERT_EQ(table[i].size(), static_cast<std::size_t>(width));
        for (std::int64_t k = 0; k < width; ++k) {
            EXPECT_EQ(PenDotInset(width, k), table[i][static_cast<std::size_t>(k)])
                << "width " << width << " row " << k;
        }
    }
}

// Far past the table the rule must still give a symmetric dot inside its box, computed in exact
// integers even where a double's square root is no longer exact.
TEST(PenDot, HugeWidthsStayInsideTheirBoxAndSymmetric) {
    // 2147483647 is the largest 32-bit int. For an odd width, half is the middle row (41 gives row
    // 20). For an even width, half is the lower of the two middle rows.
    for (const std::int64_t width : std::vector<std::int64_t>{41, 1000, 99999, 2147483647}) {
        const std::int64_t half = width / 2;
        EXPECT_EQ(PenDotInset(width, half), 0) << width;
        for (const std::int64_t k :
             std::vector<std::int64_t>{0, 1, half / 2, half - 1, width - 2, width - 1}) {
            const std::int64_t inset = PenDotInset(width, k);
            EXPECT_GE(inset, 0) << width << " " << k;
            // With 2 * inset <= width, the left inset and the right inset never cross, so a row
            // stays inside its box or is empty.
            EXPECT_LE(2 * inset, width) << width << " " << k;
            EXPECT_EQ(inset, PenDotInset(width, width - 1 - k)) << width << " " << k;
        }
    }
    // The top row is a short chord of the circle: nearly half the box is cut from each side.
    EXPECT_GT(PenDotInset(2147483647, 0), 2147483647LL / 4);
}

TEST(PenDot, DrawnDotSitsInItsBoxReachingFurtherUpAndLeftForEvenWidths) {
    Raster raster(40, 40);
    // Width 4 gives half 2, so the box covers columns and rows 18..21. That box reaches two pixels
    // left of and above the centre, but only one pixel right of and below it. With insets 1 0 0 1,
    // the top and bottom rows span columns 19..20.
    DrawPenDot(raster, 20, 20, 4, kBlack);
    testing::PixelSet expected;
    testing::AddSpan(expected, 18, 19, 20);  // row 0: inset 1
    testing::AddSpan(expected, 19, 18, 21);
    testing::AddSpan(expected, 20, 18, 21);
    testing::AddSpan(expected, 21, 19, 20);
    EXPECT_EQ(testing::NonWhitePixels(raster), expected);
}

// Every row straight from its inset, with no shortcut for rows that cover the whole raster.
testing::PixelSet ReferenceDot(std::int64_t cx, std::int64_t cy, std::int64_t width, int size) {
    // The box's top-left corner is (cx - half, cy - half). Row k spans from left + inset to left +
    // width - 1 - inset, clipped to the raster, and rows outside the raster are skipped.
    testing::PixelSet set;
    const std::int64_t half = width / 2;
    for (std::int64_t k = 0; k < width; ++k) {
        const std::int64_t y = cy - half + k;
        if (y < 0 || y >= size) {
            continue;
        }
        const std::int64_t inset = PenDotInset(width, k);
        // The bounds are clamped in 64-bit arithmetic, so the cast to int only ever sees values in
        // 0..size-1.
        for (std::int64_t x = std::max<std::int64_t>(cx - half + inset, 0);
             x <= std::min<std::int64_t>(cx - half + width - 1 - inset, size - 1); ++x) {
            set.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return set;
}

// Centres step from a whole width off the top-left to a whole width off the bottom-right. This
// covers dots fully outside, partly clipped, and wider than the 12-pixel raster (13 to 77).
TEST(PenDot, DotsWiderThanTheRasterMatchTheRowByRowShape) {
    constexpr int kSize = 12;
    for (const std::int64_t width :
         std::vector<std::int64_t>{2, 3, 9, 12, 13, 17, 24, 31, 40, 77}) {
        for (std::int64_t cx = -width; cx <= kSize + width; cx += 3) {
            for (std::int64_t cy = -width; cy <= kSize + width; cy += 5) {
                Raster raster(kSize, kSize);
                DrawPenDot(raster, cx, cy, width, kBlack);
                ASSERT_EQ(testing::NonWhitePixels(raster), ReferenceDot(cx, cy, width, kSize))
                    << "width " << width << " at " << cx << "," << cy;
            }
        }
    }
}

TEST(PenDot, InsetsGrowAwayFromTheMiddle) {
    for (std::int64_t width = 2; width <= 600; ++width) {
        // Only the lower half is walked. From just below the middle to the last row, each inset
        // must be at least the one above it.
        for (std::int64_t k = width / 2 + 1; k < width; ++k) {
            ASSERT_GE(PenDotInset(width, k), PenDotInset(width, k - 1)) << width << " " << k;
        }
    }
}

TEST(PenDot, ClippedDotDrawsOnlyItsVisibleRows) {
    Raster raster(10, 10);
    DrawPenDot(raster, -2, 5, 7, kBlack);  // box columns -5..1, rows 2..8, insets 2 1 0 0 0 1 2
    testing::PixelSet expected;
    // With x0 > x1, AddSpan adds nothing; the call only makes it plain that the clipped row is
    // empty.
    testing::AddSpan(expected, 2, 0, -1);  // row 0 covers -3..-1: nothing visible
    // Row 3 has inset 1, so it spans columns -4..0, and only column 0 shows.
    testing::AddSpan(expected, 3, 0, 0);
    // Rows 4 to 6 have inset 0 and span -5..1, so columns 0..1 show.
    testing::AddBox(expected, 0, 4, 1, 6);
    testing::AddSpan(expected, 7, 0, 0);
    EXPECT_EQ(testing::NonWhitePixels(raster), expected);
}

}  // namespace
}  // namespace kestrin
