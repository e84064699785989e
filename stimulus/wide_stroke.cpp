#include "wide_stroke.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "exact_division.h"
#include "pen_dot.h"

namespace kestrin {
namespace {

struct Corner {
    std::int64_t x;
    std::int64_t y;
};

std::int64_t RoundHalfUp(double v) {
    return static_cast<std::int64_t>(std::floor(v + 0.5));
}

// Fills a convex polygon by the scan rule: on row y the pixels x with cL <= x < cR, where cL and
// cR are the exact crossings of that row with the edges active on it, each edge counting from its
// upper end (included) to its lower end (excluded).
void FillConvexPolygon(Raster& raster, const std::array<Corner, 4>& corners, Rgb colour) {
    std::int64_t top = corners[0].y;
    std::int64_t bottom = corners[0].y;
    for (const Corner& c : corners) {
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom - 1, raster.Height() - 1);
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        // A convex polygon crosses each of its rows exactly twice.
        std::int64_t leftStart = INT64_MAX;
        std::int64_t rightStart = INT64_MIN;
        for (std::size_t e = 0; e < corners.size(); ++e) {
            Corner a = corners[e];
            Corner b = corners[(e + 1) % corners.size()];
            if (a.y > b.y) {
                std::swap(a, b);
            }
            if (y < a.y || y >= b.y) {
                continue;
            }
            // The first pixel at or right of the crossing: ceil(a.x + (b.x-a.x)(y-a.y)/(b.y-a.y)).
            const Int128 rise = b.y - a.y;
            const Int128 numerator = Int128{a.x} * rise + Int128{b.x - a.x} * (y - a.y);
            const auto start = static_cast<std::int64_t>(CeilDiv(numerator, rise));
            leftStart = std::min(leftStart, start);
            rightStart = std::max(rightStart, start);
        }
        raster.FillSpan(y, leftStart, rightStart - 1, colour);
    }
}

// The body of a slanted stroke: the segment moved perpendicular to itself, by the rounded
// half-widths, (ex+1)/2 toward larger x and ex/2 toward smaller x.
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
