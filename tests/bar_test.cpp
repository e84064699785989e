#include "stimulus/bar.h"

#include <gtest/gtest.h>

#include "stimulus/fin_vector.h"
#include "stimulus/wrapping_int.h"

namespace kestrin {
namespace {

struct OriginCase {
    std::int32_t size;
    std::int32_t origin;
    std::int32_t last;  // the last covered column or row
};

class CentredOriginTable : public ::testing::TestWithParam<OriginCase> {};

TEST_P(CentredOriginTable, CentresOnTwoHundredWithHalvesToEven) {
    const OriginCase& c = GetParam();
    const BarSize size = ExtendedSize(c.size, c.size);
    const Point origin = CentredOrigin(size);
    EXPECT_EQ(origin.x, c.origin);
    EXPECT_EQ(origin.y, c.origin);
    EXPECT_EQ(CornersOf(origin, size).xr, c.last);
    EXPECT_EQ(CornersOf(origin, size).yb, c.last);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CentredOriginTable,
                         ::testing::Values(OriginCase{150, 124, 273}, OriginCase{151, 124, 274},
                                           OriginCase{149, 125, 273}, OriginCase{1, 199, 199},
                                           OriginCase{2, 198, 199}, OriginCase{3, 198, 200},
                                           OriginCase{4, 198, 201}, OriginCase{5, 197, 201},
                                           OriginCase{0, 200, 199}));

TEST(BarArithmetic, WrapsAtThirtyTwoBits) {
    const BarSize size = ExtendedSize(2147483647, -2147483647 - 1);
    EXPECT_EQ(size.lp, -2147483647 - 1);
    EXPECT_EQ(size.wp, -2147483647);
    // Round(-2147483648 / 2) = -1073741824; 200 minus that.
    EXPECT_EQ(CentredOrigin(size).x, 1073742024);
}

TEST(RoundHalf, TiesGoToEven) {
    EXPECT_EQ(RoundHalf(151), 76);
    EXPECT_EQ(RoundHalf(153), 76);
    EXPECT_EQ(RoundHalf(1), 0);
    EXPECT_EQ(RoundHalf(3), 2);
    EXPECT_EQ(RoundHalf(-1), 0);
    EXPECT_EQ(RoundHalf(-3), -2);
    EXPECT_EQ(RoundHalf(2147483647), 1073741824);
    EXPECT_EQ(RoundHalf(-2147483647 - 1), -1073741824);
}

struct FinCase {
    std::int32_t length;
    std::int32_t angle;
    std::int32_t dx;
    std::int32_t dy;
};

class FinVectorTable : public ::testing::TestWithParam<FinCase> {};

TEST_P(FinVectorTable, RoundsTheExtendedPrecisionComponents) {
    const FinCase& c = GetParam();
    const FinVector v = ComputeFinVector(c.length, c.angle);
    EXPECT_EQ(v.dx, c.dx) << c.length << " at " << c.angle;
    EXPECT_EQ(v.dy, c.dy) << c.length << " at " << c.angle;
}

INSTANTIATE_TEST_SUITE_P(Angles, FinVectorTable,
                         ::testing::Values(FinCase{50, 30, 43, 25}, FinCase{50, 150, -43, 25},
                                           FinCase{50, 0, 50, 0}, FinCase{50, 90, 0, 50},
                                           FinCase{50, -30, 43, -25}, FinCase{-50, 30, -43, -25},
                                           FinCase{0, 30, 0, 0}, FinCase{50, 390, 43, 25},
                                           FinCase{2147483647, 0, 2147483647, 0},
                                           FinCase{-2147483647 - 1, 0, -2147483647 - 1, 0},
                                           // cos 180 = -1: 2147483648 keeps its low 32 bits.
                                           FinCase{-2147483647 - 1, 180, -2147483647 - 1, 0}));

}  // namespace
}  // namespace kestrin
