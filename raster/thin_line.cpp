#include "raster/thin_line.h"

#include <algorithm>
#include <cstdlib>

#include "raster/exact_division.h"

namespace kestrin {
namespace {

// A line seen along its longer axis: step i is at major = major0 + majorStep * i and
// minor = minor0 + f(i), f(i) = ceil((2 * minorDelta * i - n) / (2 * n)).
struct AxisLine {
    std::int64_t major0;
    std::int64_t majorStep;
    std::int64_t minor0;
    std::int64_t minorDelta;
    std::int64_t n;
    std::int64_t majorLimit;
    std::int64_t minorLimit;
};

// Narrows [first, last] to the steps whose major coordinate lies in 0..majorLimit-1.
void ClipMajor(const AxisLine& l, std::int64_t& first, std::int64_t& last) {
    if (l.majorStep > 0) {
        first = std::max(first, -l.major0);
        last = std::min(last, l.majorLimit - 1 - l.major0);
    } else {
        first = std::max(first, l.major0 - (l.majorLimit - 1));
        last = std::min(last, l.major0);
    }
}

// Narrows [first, last] to the steps whose minor coordinate lies in 0..minorLimit-1, that is
// k <= f(i) <= m. f(i) >= k holds iff 2*d*i > n*(2k-1), and f(i) <= m iff 2*d*i <= n*(2m+1).
void ClipMinor(const AxisLine& l, std::int64_t& first, std::int64_t& last) {
    const Int128 k = -l.minor0;
    const Int128 m = l.minorLimit - 1 - l.minor0;
    const Int128 n = l.n;
    const Int128 d = l.minorDelta;
    if (d == 0) {
        if (k > 0 || m < 0) {
            last = first - 1;
        }
        return;
    }
    // The bounds can pass 64 bits before they are narrowed to the step range.
    Int128 lo = first;
    Int128 hi = last;
    if (d > 0) {
        lo = std::max(lo, FloorDiv(n * (2 * k - 1), 2 * d) + 1);
        hi = std::min(hi, FloorDiv(n * (2 * m + 1), 2 * d));
    } else {
        lo = std::max(lo, CeilDiv(-n * (2 * m + 1), -2 * d));
        hi = std::min(hi, CeilDiv(-n * (2 * k - 1), -2 * d) - 1);
    }
    if (lo > hi) {
        last = first - 1;
        return;
    }
    first = static_cast<std::int64_t>(lo);
    last = static_cast<std::int64_t>(hi);
}

template <bool kXMajor>
void Walk(Raster& raster, const AxisLine& l, std::int64_t first, std::int64_t last, Rgb colour) {
    // minor offset = ceil(N / D) with N = 2*d*i - n, D = 2*n; keep the remainder N - q*D in
    // (-D, 0] and step it, since |2*d| <= D moves q by at most one per step.
    const std::int64_t denominator = 2 * l.n;
    const Int128 numerator = Int128{2} * l.minorDelta * first - l.n;
    std::int64_t offset = static_cast<std::int64_t>(CeilDiv(numerator, denominator));
    std::int64_t remainder = static_cast<std::int64_t>(numerator - Int128{offset} * denominator);
    const std::int64_t numeratorStep = 2 * l.minorDelta;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = l.major0 + l.majorStep * i;
        const std::int64_t minor = l.minor0 + offset;
        if constexpr (kXMajor) {
            raster.SetPixel(major, minor, colour);
        } else {
            raster.SetPixel(minor, major, colour);
        }
        remainder += numeratorStep;
        if (remainder > 0) {
            ++offset;
            remainder -= denominator;
        } else if (remainder <= -denominator) {
            --offset;
            remainder += denominator;
        }
    }
}

}  // namespace

void DrawThinLine(Raster& raster, Point p, Point q, Rgb colour) {
    const std::int64_t dx = std::int64_t{q.x} - p.x;
    const std::int64_t dy = std::int64_t{q.y} - p.y;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) {
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const AxisLine line =
        xMajor ? AxisLine{p.x, dx > 0 ? 1 : -1, p.y, dy, n, raster.Width(), raster.Height()}
               : AxisLine{p.y, dy > 0 ? 1 : -1, p.x, dx, n, raster.Height(), raster.Width()};
    std::int64_t first = 0;
    std::int64_t last = n - 1;
    ClipMajor(line, first, last);
    ClipMinor(line, first, last);
    if (first > last) {
        return;
    }
    if (dy == 0) {
        // The bars' rows: one span instead of a walk.
        const std::int64_t a = p.x + line.majorStep * first;
        const std::int64_t b = p.x + line.majorStep * last;
        raster.FillSpan(p.y, std::min(a, b), std::max(a, b), colour);
        return;
    }
    if (xMajor) {
        Walk<true>(raster, line, first, last, colour);
    } else {
        Walk<false>(raster, line, first, last, colour);
    }
}

}  // namespace kestrin
