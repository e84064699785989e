/*
 * Maps a stored colour value to Rgb in one of three cases chosen by its bits. A negative value
 * selects a system colour, and an odd top byte selects from the 20-entry palette. Any other value
 * carries its colour in its low three bytes.
 */
#include "raster/colour.h"

#include <array>

namespace kestrin {
namespace {

// The platform's default system colours, by number; numbers past the table are black.
constexpr std::array<Rgb, 31> kSystemColours{{
    {200, 200, 200}, {0, 0, 0},       {153, 180, 209}, {191, 205, 219}, {240, 240, 240},
    {255, 255, 255}, {100, 100, 100}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {180, 180, 180}, {244, 247, 252}, {171, 171, 171}, {0, 120, 215},   {255, 255, 255},
    {240, 240, 240}, {160, 160, 160}, {109, 109, 109}, {0, 0, 0},       {0, 0, 0},
    {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0},       {255, 255, 225},
    {0, 0, 0},       {0, 102, 204},   {185, 209, 234}, {215, 228, 242}, {0, 120, 215},
    {240, 240, 240},
}};

// The default 20-colour palette that a palette index selects from.
constexpr std::array<Rgb, 20> kDefaultPalette{{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0}, {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

// The lowest byte becomes the first component and the top byte is dropped: 0x00332211 gives {0x11,
// 0x22, 0x33}.
Rgb LowBytes(std::uint32_t v) {
    return Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v >> 16)};
}

}  // namespace

Rgb ResolveColour(std::int32_t colourValue) {
    const auto bits = static_cast<std::uint32_t>(colourValue);
    if (colourValue < 0) {
        // Only the low byte is used: -5 is 0xFFFFFFFB, whose low byte 251 is past the 31 entries,
        // so the result is black.
        const std::uint32_t number = bits & 0xFFu;
        return number < kSystemColours.size() ? kSystemColours[number] : kBlack;
    }
    const std::uint32_t topByte = bits >> 24;
    // Reached only for non-negative values, whose top byte is 0 to 127. 0x01000003 has top byte 1
    // and gives palette entry 3, while an index past 19 gives entry 0.
    if (topByte % 2 == 1) {
        const std::uint32_t index = bits & 0xFFFFu;
        return index < kDefaultPalette.size() ? kDefaultPalette[index] : kDefaultPalette[0];
    }
    return LowBytes(bits);
}

}  // namespace kestrin
