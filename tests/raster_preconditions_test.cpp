// The raster's stated preconditions stop a debug build at once; a release build does not check.
#include <gtest/gtest.h>

#include "raster/exact_division.h"
#include "raster/pen_dot.h"
#include "raster/wide_stroke.h"

namespace kestrin {
namespace {

TEST(RasterPreconditionsDeathTest, BreakingOneAbortsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Raster raster(10, 10);
    EXPECT_DEBUG_DEATH(DrawPenDot(raster, 5, 5, 1, kBlack), "width >= 2");
    EXPECT_DEBUG_DEATH(PenDotInset(5, 5), "row < width");
    EXPECT_DEBUG_DEATH(PenDotInset(5, -1), "row >= 0");
    EXPECT_DEBUG_DEATH(DrawWideStroke(raster, {1, 1}, {8, 3}, 1, kBlack), "width >= 2");
    EXPECT_DEBUG_DEATH(FloorDiv(7, -2), "divisor > 0");
    EXPECT_DEBUG_DEATH(CeilDiv(7, -2), "divisor > 0");
}

}  // namespace
}  // namespace kestrin
