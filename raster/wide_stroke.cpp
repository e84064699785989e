#include "raster/wide_stroke.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "raster/exact_division.h"
#include "raster/pen_dot.h"

namespace kestrin {
namespace {

struct Corner {
    std::int64_t x;
    std::int64_t y;
};

std::int64_t RoundHalfUp(double v) {
    return static_cast<std::int64_t>(std::floor(v + 0.5));
}

// For each visible row an edge spans, the first pixel at or right of its exact crossing,
// ceil(a.x + (b.x - a.x)(y - a.y) / (b.y - a.y)): one exact division, then exact steps.
template <typename Visit>
void ForEachEdgeCrossing(Corner a, Corner b, std::int64_t height, Visit visit) {
    if (a.y > b.y) {
        std::swap(a, b);
    }
    const std::int64_t firstRow = std::max<std::int64_t>(a.y, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(b.y - 1, height - 1);
    if (firstRow > lastRow) {
        return;
    }
    const std::int64_t rise = b.y - a.y;
    const std::int64_t run = b.x - a.x;
    const Int128 numerator = Int128{a.x} * rise + Int128{run} * (firstRow - a.y);
    auto start = static_cast<std::int64_t>(CeilDiv(numerator, rise));
    // remainder = numerator - start * rise, kept in (-rise, 0]
    auto remainder = static_cast<std::int64_t>(numerator - Int128{start} * rise);
    const auto runWhole = static_cast<std::int64_t>(FloorDiv(run, rise));
    const std::int64_t runPart = run - runWhole * rise;  // in [0, rise)
    for (std::int64_t y = firstRow;; ++y) {
        visit(y, start);
        if (y == lastRow) {
            break;
        }
        start += runWhole;
        remainder += runPart;
        if (remainder > 0) {
            ++start;
            remainder -= rise;
        }
    }
}

// Fills a convex polygon by the scan rule: on row y the pixels x with cL <= x < cR, where cL and
// cR are the exact crossings of that row with the edges active on it, each edge counting from its
// upper end (included) to its lower end (excluded). A convex polygon crosses each of its rows
// exactly twice.
void FillConvexPolygon(Raster& raster, const std::array<Corner, 4>& corners, Rgb colour) {
    const auto height = static_cast<std::size_t>(raster.Height());
    std::vector<std::int64_t> leftStart(height, INT64_MAX);
    std::vector<std::int64_t> rightStart(height, INT64_MIN);
    for (std::size_t e = 0; e < corners.size(); ++e) {
        ForEachEdgeCrossing(corners[e], corners[(e + 1) % corners.size()], raster.Height(),
                            [&](std::int64_t y, std::int64_t start) {
                                const auto row = static_cast<std::size_t>(y);
                                leftStart[row] = std::min(leftStart[row], start);
                                rightStart[row] = std::max(rightStart[row], start);
                            });
    }
    for (std::size_t row = 0; row < height; ++row) {
        if (leftStart[row] < rightStart[row]) {
            raster.FillSpan(static_cast<std::int64_t>(row), leftStart[row], rightStart[row] - 1,
                            colour);
        }
    }
}

// The body of a slanted stroke: the segment moved perpendicular to itself, by the rounded
// half-widths, (ex+1)/2 toward larger x and ex/2 toward smaller x. The +1 gives the side toward
// larger x half a pixel more: the scan fill covers a row from its left edge up to but not
// including its right one, and the rows from the top corner up to but not including the bottom
// one, so two equal halves would make the body up to a pixel thinner than the pen; with the
// extra half it is as wide across as a horizontal or vertical body, which covers exactly the
// pen's width in rows or columns.
void FillSlantedBody(Raster& raster, Point p, Point q, std::int64_t width, Rgb colour) {
    const double dx = static_cast<double>(std::int64_t{q.x} - p.x);
    const double dy = static_cast<double>(std::int64_t{q.y} - p.y);
    const double length = std::sqrt(dx * dx + dy * dy);
    const double w = static_cast<double>(width);
    const double ex = w * std::fabs(dy) / length;
    const double ey = w * std::fabs(dx) / length;
    // The normal toward larger x has a y component of the opposite sign to dx * dy.
    const std::int64_t normalYSign = (dx > 0) == (dy > 0) ? -1 : 1;
    const Corner toLarger{RoundHalfUp((ex + 1) / 2), normalYSign * RoundHalfUp((ey + 1) / 2)};
    const Corner toSmaller{-RoundHalfUp(ex / 2), -normalYSign * RoundHalfUp(ey / 2)};
    const std::array<Corner, 4> corners{{
        {p.x + toLarger.x, p.y + toLarger.y},
        {q.x + toLarger.x, q.y + toLarger.y},
        {q.x + toSmaller.x, q.y + toSmaller.y},
        {p.x + toSmaller.x, p.y + toSmaller.y},
    }};
    FillConvexPolygon(raster, corners, colour);
}

}  // namespace

void DrawWideStroke(Raster& raster, Point p, Point q, std::int64_t width, Rgb colour) {
    assert(width >= 2);
    DrawPenDot(raster, p.x, p.y, width, colour);
    if (p == q) {
        return;
    }
    DrawPenDot(raster, q.x, q.y, width, colour);
    const std::int64_t half = width / 2;
    if (p.y == q.y) {
        raster.FillBox(std::min(p.x, q.x), p.y - half, std::max(p.x, q.x), p.y - half + width - 1,
                       colour);
    } else if (p.x == q.x) {
        raster.FillBox(p.x - half, std::min(p.y, q.y), p.x - half + width - 1, std::max(p.y, q.y),
                       colour);
    } else {
        FillSlantedBody(raster, p, q, width, colour);
    }
}

}  // namespace kestrin
