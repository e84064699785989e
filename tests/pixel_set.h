#pragma once

// Sets of pixel positions, to compare a drawing with what its rule says, pixel by pixel.

#include <cstdint>
#include <set>
#include <utility>

#include "raster/raster.h"

namespace kestrin::testing {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

// The pixels of the raster that have the given colour.
inline PixelSet PixelsOfColour(const Raster& raster, Rgb colour) {
    PixelSet set;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            if (raster.At(x, y) == colour) {
                set.insert({x, y});
            }
        }
    }
    return set;
}

inline PixelSet NonWhitePixels(const Raster& raster) {
    PixelSet set;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            if (!(raster.At(x, y) == kWhite)) {
                set.insert({x, y});
            }
        }
    }
    return set;
}

inline void AddSpan(PixelSet& set, int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        set.insert({x, y});
    }
}

inline void AddBox(PixelSet& set, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        AddSpan(set, y, x0, x1);
    }
}

inline PixelSet Union(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Whether two rasters have the same size and the same colour at every pixel.
inline bool SamePixels(const Raster& actual, const Raster& expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        return false;
    }
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (!(actual.At(x, y) == expected.At(x, y))) {
                return false;
            }
        }
    }
    return true;
}

inline bool AllWhite(const Raster& raster) {
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            if (!(raster.At(x, y) == kWhite)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace kestrin::testing
