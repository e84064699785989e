#include "raster/wide_stroke.h"

#include <gtest/gtest.h>

#include <random>

#include "raster/pen_dot.h"
#include "raster/stimulus_panel.h"
#include "tests/pixel_set.h"
#include "tests/reference_stroke.h"

namespace kestrin {
namespace {

using testing::PixelSet;

PixelSet Stroke(Point p, Point q, std::int32_t width, int size = 400) {
    StimulusPanel panel(size, size);
    panel.Pen.SetWidth(width);
    panel.MoveTo(p.x, p.y);
    panel.LineTo(q.x, q.y);
    return testing::NonWhitePixels(panel.Pixels());
}

TEST(WideStroke, HorizontalStrokesCoverBothEnds) {
    PixelSet width2;
    testing::AddBox(width2, 99, 99, 106, 100);
    EXPECT_EQ(Stroke({100, 100}, {106, 100}, 2), width2);

    PixelSet width3;
    testing::AddBox(width3, 100, 99, 106, 101);
    width3.insert({99, 100});
    width3.insert({107, 100});
    EXPECT_EQ(Stroke({100, 100}, {106, 100}, 3), width3);
    EXPECT_EQ(Stroke({106, 100}, {100, 100}, 3), width3);
}

TEST(WideStroke, VerticalStrokeIsTheHorizontalOneTurned) {
    PixelSet width3;
    testing::AddBox(width3, 99, 100, 101, 106);
    width3.insert({100, 99});
    width3.insert({100, 107});
    EXPECT_EQ(Stroke({100, 100}, {100, 106}, 3), width3);
}

struct SlantedCase {
    Point p;
    Point q;
    std::int32_t width;
    std::size_t pixels;
};

class SlantedStroke : public ::testing::TestWithParam<SlantedCase> {};

TEST_P(SlantedStroke, CoversThePensPixelCount) {
    const SlantedCase& c = GetParam();
    EXPECT_EQ(Stroke(c.p, c.q, c.width).size(), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Widths, SlantedStroke,
                         ::testing::Values(SlantedCase{{100, 100}, {113, 92}, 1, 13},
                                           SlantedCase{{100, 100}, {113, 92}, 2, 46},
                                           SlantedCase{{100, 100}, {113, 92}, 3, 60},
                                           SlantedCase{{100, 100}, {113, 92}, 4, 88},
                                           SlantedCase{{100, 100}, {113, 92}, 5, 110},
                                           SlantedCase{{273, 199}, {316, 174}, 1, 43},
                                           SlantedCase{{273, 199}, {316, 174}, 2, 140},
                                           SlantedCase{{273, 199}, {316, 174}, 3, 184},
                                           SlantedCase{{273, 199}, {316, 174}, 4, 259},
                                           SlantedCase{{273, 199}, {316, 174}, 5, 311}));

TEST(WideStroke, SlantedStrokeIsTheSameDrawnEitherWay) {
    for (const std::int32_t width : {2, 3, 4, 5, 9, 16}) {
        EXPECT_EQ(Stroke({273, 199}, {316, 174}, width), Stroke({316, 174}, {273, 199}, width))
            << width;
        EXPECT_EQ(Stroke({100, 100}, {113, 92}, width), Stroke({113, 92}, {100, 100}, width))
            << width;
    }
}

// Slanted strokes of every width from 2 to 12, at every slope, running in and out of a small
// panel: each pixel as the stroke rule gives it.
TEST(WideStroke, RandomSlantedStrokesMatchTheRulePixelForPixel) {
    constexpr int kSize = 64;
    std::mt19937 random(7202612);
    std::uniform_int_distribution<std::int32_t> coordinate(-30, kSize + 30);
    std::uniform_int_distribution<std::int32_t> width(2, 12);
    for (int stroke = 0; stroke < 400; ++stroke) {
        const Point p{coordinate(random), coordinate(random)};
        Point q;
        do {
            q = {coordinate(random), coordinate(random)};
        } while (q.x == p.x || q.y == p.y);
        const std::int32_t w = width(random);
        ASSERT_EQ(Stroke(p, q, w, kSize), testing::ReferenceStroke(p, q, w, kSize))
            << "width " << w << " from " << p.x << "," << p.y << " to " << q.x << "," << q.y;
    }
}

TEST(WideStroke, ZeroLengthStrokeLeavesTheDot) {
    Raster dot(400, 400);
    DrawPenDot(dot, 50, 60, 7, kBlack);
    EXPECT_EQ(Stroke({50, 60}, {50, 60}, 7), testing::NonWhitePixels(dot));
    EXPECT_EQ(Stroke({50, 60}, {50, 60}, 7).size(), 37u);
}

TEST(WideStroke, HugeWidthFillsThePanelFromAnyDistance) {
    PixelSet all;
    testing::AddBox(all, 0, 0, 399, 399);
    EXPECT_EQ(Stroke({200, 200}, {200, 200}, 2147483647), all);
    EXPECT_EQ(Stroke({-2000000000, 5}, {2000000000, 17}, 2147483647), all);
    EXPECT_EQ(Stroke({-2147483647 - 1, -2147483647 - 1}, {2147483647, 2147483647}, 2147483647),
              all);
    // A wide stroke far outside leaves the panel untouched.
    EXPECT_TRUE(Stroke({-2000000000, -2000000000}, {-1999999000, -1999999500}, 1000).empty());
}

}  // namespace
}  // namespace kestrin
