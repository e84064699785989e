#pragma once

// The colours of the raster: a pixel's RGB, and the 32-bit colour values the figures set on
// pens and brushes, resolved to RGB only when a pixel is drawn (docs/pixel-rules.md lists what
// every value draws).

#include <cstdint>

namespace kestrin {

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// The colour values of black and white.
inline constexpr std::int32_t clBlack = 0;
inline constexpr std::int32_t clWhite = 16777215;  // 0xFFFFFF

// A colour value is red in the lowest byte, then green, then blue; a grey level g is g * 0x010101.
constexpr std::int32_t GreyColour(std::int32_t grey) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(grey) * 0x010101u);
}

// What a colour value draws: plain RGB for a top byte of 0; a system colour for negative values;
// an entry of the default 20-colour palette for an odd top byte; the low three bytes otherwise.
Rgb ResolveColour(std::int32_t colourValue);

}  // namespace kestrin
