#pragma once

// The wide round pen's stroke computed from its rule alone, for tests against the scan converter.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "raster/pen_dot.h"
#include "raster/point.h"
#include "tests/pixel_set.h"

namespace kestrin::testing {

// A round pen's stroke of width w >= 2 from p to q, straight from its rule with no scan
// conversion: the pen's dot around each end, row by row from its insets, and the body between
// them, each pixel of its bounding box tested on its own. Only pixels inside size x size are kept.
//
// The body of a level or upright stroke is the w-pixel band reaching floor(w/2) up or left of
// the segment. A slanted body is the segment moved perpendicular to itself by the half-widths
// rounded half up, ((e+1)/2 toward larger x, e/2 toward smaller x, e being the width's share along
// each axis), filled by the crossing rule: pixel (x, y) is inside when an odd number of edges
// cross row y at or left of x, an edge counting from its upper end (included) to its lower end
// (excluded).
class ReferenceStrokeRule {
  public:
    ReferenceStrokeRule(Point p, Point q, std::int64_t width, int size)
        : p_{p.x, p.y}, q_{q.x, q.y}, width_(width), size_(size) {}

    PixelSet Pixels() const {
        PixelSet set;
        AddDot(set, p_);
        if (p_.x == q_.x && p_.y == q_.y) {
            return set;
        }
        AddDot(set, q_);
        const std::int64_t half = width_ / 2;
        if (p_.y == q_.y) {
            AddBox(set, std::min(p_.x, q_.x), p_.y - half, std::max(p_.x, q_.x),
                   p_.y - half + width_ - 1);
        } else if (p_.x == q_.x) {
            AddBox(set, p_.x - half, std::min(p_.y, q_.y), p_.x - half + width_ - 1,
                   std::max(p_.y, q_.y));
        } else {
            AddSlantedBody(set);
        }
        return set;
    }

  private:
    struct Corner {
        std::int64_t x;
        std::int64_t y;
    };

    bool Visible(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < size_ && y < size_;
    }

    void Add(PixelSet& set, std::int64_t x, std::int64_t y) const {
        if (Visible(x, y)) {
            set.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }

    void AddBox(PixelSet& set, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1) const {
        for (std::int64_t y = y0; y <= y1; ++y) {
            for (std::int64_t x = x0; x <= x1; ++x) {
                Add(set, x, y);
            }
        }
    }

    void AddDot(PixelSet& set, Corner centre) const {
        const std::int64_t half = width_ / 2;
        for (std::int64_t k = 0; k < width_; ++k) {
            const std::int64_t inset = PenDotInset(width_, k);
            for (std::int64_t x = centre.x - half + inset;
                 x <= centre.x - half + width_ - 1 - inset; ++x) {
                Add(set, x, centre.y - half + k);
            }
        }
    }

    // The greatest k >= 0 with (2k - odd) * length <= width * across, where length is the
    // segment's and across its extent on the other axis: floor(e/2) for odd = 0 and
    // floor((e+1)/2) for odd = 1, with e = width * across / length, in exact integers.
    std::int64_t HalfShare(std::int64_t across, std::int64_t odd) const {
        const std::int64_t dx = q_.x - p_.x;
        const std::int64_t dy = q_.y - p_.y;
        const std::int64_t lengthSquared = dx * dx + dy * dy;
        const std::int64_t limit = width_ * width_ * across * across;
        std::int64_t k = 0;
        while (true) {
            const std::int64_t next = 2 * (k + 1) - odd;
            if (next * next * lengthSquared > limit) {
                return k;
            }
            ++k;
        }
    }

    void AddSlantedBody(PixelSet& set) const {
        const std::int64_t dx = q_.x - p_.x;
        const std::int64_t dy = q_.y - p_.y;
        // e/2 rounded half up is floor((e+1)/2); (e+1)/2 rounded half up is floor(e/2) + 1.
        const std::int64_t largerX = HalfShare(std::llabs(dy), 0) + 1;
        const std::int64_t largerY = HalfShare(std::llabs(dx), 0) + 1;
        const std::int64_t smallerX = HalfShare(std::llabs(dy), 1);
        const std::int64_t smallerY = HalfShare(std::llabs(dx), 1);
        // The normal toward larger x points up when the segment falls to the right.
        const std::int64_t ySign = (dx > 0) == (dy > 0) ? -1 : 1;
        const std::array<Corner, 4> corners{{
            {p_.x + largerX, p_.y + ySign * largerY},
            {q_.x + largerX, q_.y + ySign * largerY},
            {q_.x - smallerX, q_.y - ySign * smallerY},
            {p_.x - smallerX, p_.y - ySign * smallerY},
        }};
        std::int64_t left = corners[0].x;
        std::int64_t right = corners[0].x;
        std::int64_t top = corners[0].y;
        std::int64_t bottom = corners[0].y;
        for (const Corner& c : corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        for (std::int64_t y = std::max<std::int64_t>(top, 0);
             y <= std::min<std::int64_t>(bottom, size_ - 1); ++y) {
            for (std::int64_t x = std::max<std::int64_t>(left, 0);
                 x <= std::min<std::int64_t>(right, size_ - 1); ++x) {
                if (CrossingsAtOrLeft(corners, x, y) % 2 == 1) {
                    Add(set, x, y);
                }
            }
        }
    }

    static int CrossingsAtOrLeft(const std::array<Corner, 4>& corners, std::int64_t x,
                                 std::int64_t y) {
        int count = 0;
        for (std::size_t e = 0; e < corners.size(); ++e) {
            Corner a = corners[e];
            Corner b = corners[(e + 1) % corners.size()];
            if (a.y > b.y) {
                std::swap(a, b);
            }
            if (y < a.y || y >= b.y) {
                continue;
            }
            // The crossing a.x + (b.x - a.x)(y - a.y) / (b.y - a.y) lies at or left of x.
            if ((b.x - a.x) * (y - a.y) <= (x - a.x) * (b.y - a.y)) {
                ++count;
            }
        }
        return count;
    }

    Corner p_;
    Corner q_;
    std::int64_t width_;
    int size_;
};

inline PixelSet ReferenceStroke(Point p, Point q, std::int64_t width, int size = 400) {
    return ReferenceStrokeRule(p, q, width, size).Pixels();
}

}  // namespace kestrin::testing
