/*
 * Checks DrawThinLine by drawing on a fresh raster and comparing the set of non-white pixels. The
 * tests pin several rules: exact half steps round toward the smaller minor coordinate, the start
 * pixel is drawn and the end left out, and reversing a line keeps its pixels. Clipping must match
 * ReferenceLine on random endpoints, and endpoints may lie anywhere in the int range.
 */
#include "raster/thin_line.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/pixel_set.h"
#include "tests/reference_line.h"

namespace kestrin {
namespace {

using testing::PixelSet;
using testing::ReferenceLine;

PixelSet Drawn(Point p, Point q, int width = 400, int height = 400) {
    Raster raster(width, height);
    DrawThinLine(raster, p, q, kBlack);
    return testing::NonWhitePixels(raster);
}

std::vector<int> MinorCoordinates(Point p, Point q) {
    // Draw far from the edges so that no step is clipped.
    const Point shift{200, 200};
    const PixelSet set = Drawn({p.x + shift.x, p.y + shift.y}, {q.x + shift.x, q.y + shift.y});
    const bool xMajor = std::abs(q.x - p.x) >= std::abs(q.y - p.y);
    std::vector<std::pair<int, int>> steps(set.begin(), set.end());
    // A 45-degree line counts as x-major; for a y-major line the pairs are swapped so that sorting
    // orders the pixels along the major axis.
    if (!xMajor) {
        for (auto& s : steps) {
            std::swap(s.first, s.second);
        }
    }
    std::sort(steps.begin(), steps.end());
    // Reversing makes the list start at p when the line runs toward a smaller major coordinate,
    // and subtracting the shift gives minor values relative to p.
    const bool reversed = (xMajor ? q.x - p.x : q.y - p.y) < 0;
    if (reversed) {
        std::reverse(steps.begin(), steps.end());
    }
    std::vector<int> minor;
    for (const auto& s : steps) {
        minor.push_back(s.second - (xMajor ? shift.y : shift.x));
    }
    return minor;
}

TEST(ThinLine, HalvesGoToTheSmallerCoordinateInEveryDirection) {
    // From (0,0) to (10,5) the exact y is 0.5 at x = 1 and is drawn at 0; toward (10,-5) the exact
    // -0.5 at x = 1 goes to -1, the smaller value.
    EXPECT_EQ(MinorCoordinates({0, 0}, {10, 5}), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(MinorCoordinates({0, 0}, {10, -5}),
              (std::vector<int>{0, -1, -1, -2, -2, -3, -3, -4, -4, -5}));
    EXPECT_EQ(MinorCoordinates({0, 0}, {5, 10}), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(MinorCoordinates({0, 0}, {-5, 10}),
              (std::vector<int>{0, -1, -1, -2, -2, -3, -3, -4, -4, -5}));
    EXPECT_EQ(MinorCoordinates({0, 0}, {-10, -5}),
              (std::vector<int>{0, -1, -1, -2, -2, -3, -3, -4, -4, -5}));
}

TEST(ThinLine, DrawsTheStartAndLeavesOutTheEnd) {
    EXPECT_TRUE(Drawn({5, 5}, {5, 5}).empty());
    PixelSet row;
    testing::AddSpan(row, 199, 124, 273);
    // From x = 124 to 274 the pixels 124 through 273 appear, 150 in all, with the end column left
    // out.
    EXPECT_EQ(Drawn({124, 199}, {274, 199}), row);
    PixelSet leftward;
    testing::AddSpan(leftward, 10, 6, 20);
    EXPECT_EQ(Drawn({20, 10}, {5, 10}), leftward);

    const PixelSet fin = Drawn({273, 199}, {230, 174});
    // The line spans 43 columns and 25 rows, so x is major and one pixel per column gives 43.
    EXPECT_EQ(fin.size(), 43u);
    EXPECT_TRUE(fin.count({273, 199}));
    EXPECT_FALSE(fin.count({230, 174}));
}

TEST(ThinLine, ReversedLineCoversTheSamePixelsApartFromItsEnds) {
    for (const auto& [p, q] : std::vector<std::pair<Point, Point>>{
             {{10, 10}, {53, 35}}, {{10, 300}, {390, 17}}, {{100, 7}, {81, 399}}}) {
        PixelSet forward = Drawn(p, q);
        PixelSet backward = Drawn(q, p);
        // Each direction leaves out its own end, so adding that end back must make the two sets
        // equal.
        forward.insert({q.x, q.y});
        backward.insert({p.x, p.y});
        EXPECT_EQ(forward, backward);
    }
}

// Clipping keeps exactly the visible pixels of the unclipped line, whatever the coordinates.
TEST(ThinLine, ClippedLinesMatchTheUnclippedRule) {
    // The fixed seed repeats the same 3000 lines on every run, and ASSERT stops at the first
    // mismatch and prints its endpoints.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> near(-700, 1100);
    for (int i = 0; i < 3000; ++i) {
        const Point p{near(random), near(random)};
        const Point q{near(random), near(random)};
        ASSERT_EQ(Drawn(p, q, 37, 23), ReferenceLine(p, q, 37, 23))
            << p.x << "," << p.y << " -> " << q.x << "," << q.y;
    }
}

TEST(ThinLine, ExtremeEndpointsDrawOnlyTheVisibleSteps) {
    const Point p{-2000000000, 123};
    const Point q{2000000000, 277};
    const PixelSet drawn = Drawn(p, q);
    // The spans here exceed the int range, yet each of the 400 visible columns gets exactly one
    // pixel.
    EXPECT_EQ(drawn.size(), 400u);
    // The exact line crosses the panel at 123 + 154 * (2e9 + x) / 4e9, about row 200.
    for (const auto& [x, y] : drawn) {
        const long double exact = 123.0L + 154.0L * (2e9L + x) / 4e9L;
        EXPECT_LE(std::abs(static_cast<long double>(y) - exact), 0.5L) << x;
    }
    // With equal spans on both axes, this line is the main diagonal clipped to the panel.
    const Point corner{-2147483647 - 1, -2147483647 - 1};
    const Point far{2147483647, 2147483647};
    const PixelSet diagonal = Drawn(corner, far);
    EXPECT_EQ(diagonal.size(), 400u);
    EXPECT_TRUE(diagonal.count({0, 0}) && diagonal.count({399, 399}));
    EXPECT_TRUE(Drawn({-2147483647 - 1, 5}, {-2147483647 - 1, 2147483647}).empty());
    // The anti-diagonal x + y = 399 from one far corner to the other.
    EXPECT_EQ(Drawn({2147483647, -2147483248}, {-2147483248, 2147483647}).size(), 400u);
}

}  // namespace
}  // namespace kestrin
