/*
 * Pins how ResolveColour turns a 32-bit colour value into RGB, case by case. The cases cover grey
 * values, plain RGB with red in the low byte, and palette indices taken from the low 16 bits when
 * the top byte is 1 or 3, black past the palette's end. They also cover negative values naming
 * system colours by their low byte, with GreyColour's 32-bit wraparound checked separately.
 */
#include "raster/colour.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

struct ColourCase {
    const char* name;
    std::int32_t value;
    Rgb expected;
};

class ResolveColourTable : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ResolveColourTable, DrawsTheRightRgb) {
    const ColourCase& c = GetParam();
    const Rgb got = ResolveColour(c.value);
    // Channels are printed through int because uint8_t values would otherwise stream as
    // characters.
    EXPECT_EQ(got, c.expected) << c.name << ": got " << int(got.r) << " " << int(got.g) << " "
                               << int(got.b);
}

// Grey cases are built with GreyColour, so they rely on its multiplication by 0x010101: grey600 is
// 600 * 65793 = 0x025A5A58, whose low three bytes give red 0x58 and green and blue 0x5A.
INSTANTIATE_TEST_SUITE_P(
    ColourValues, ResolveColourTable,
    ::testing::Values(
        ColourCase{"black", GreyColour(0), {0, 0, 0}},
        ColourCase{"grey128", GreyColour(128), {128, 128, 128}},
        ColourCase{"white", GreyColour(255), {255, 255, 255}},
        ColourCase{"plainRgbIsRedLowByte", 0x00332211, {0x11, 0x22, 0x33}},
        // 256 * 0x010101 has top byte 1: palette index 0x100, past the palette: its entry 0.
        ColourCase{"grey256", GreyColour(256), {0, 0, 0}},
        // Top byte 2 is dropped.
        ColourCase{"grey600", GreyColour(600), {0x58, 0x5A, 0x5A}},
        ColourCase{"paletteIndex13", 0x0100000D, {0xFF, 0x00, 0x00}},
        ColourCase{"paletteIndex19", 0x03000013, {0xFF, 0xFF, 0xFF}},
        ColourCase{"paletteIndexPastEnd", 0x01000014, {0, 0, 0}},
        ColourCase{"paletteIndexIsTheLow16Bits", 0x01FF0009, {0xA6, 0xCA, 0xF0}},
        ColourCase{"paletteIndex265", 0x01000109, {0, 0, 0}},
        ColourCase{"paletteIndex9", 0x01000009, {0xA6, 0xCA, 0xF0}},
        // Negative: the system colour numbered by the low byte.
        ColourCase{"system0", static_cast<std::int32_t>(0x80000000u), {200, 200, 200}},
        ColourCase{"system13", static_cast<std::int32_t>(0xFF00000Du), {0, 120, 215}},
        ColourCase{"system24", static_cast<std::int32_t>(0xFF000018u), {255, 255, 225}},
        ColourCase{"system30", static_cast<std::int32_t>(0xFF00001Eu), {240, 240, 240}},
        ColourCase{"system31IsBlack", static_cast<std::int32_t>(0xFF00001Fu), {0, 0, 0}},
        // Grey -1 is -65793: low byte 0xFF, an undefined system colour.
        ColourCase{"greyMinus1", GreyColour(-1), {0, 0, 0}},
        // Grey -251: -16514043 = 0xFF040405, low byte 5, system colour 5 (white).
        ColourCase{"greyMinus251", GreyColour(-251), {255, 255, 255}}));

// GreyColour wraps modulo 2^32: 32640 * 65793 = 2147483520 still fits an int32, while 32641 *
// 65793 = 2147549313 does not and becomes 2147549313 - 4294967296 = -2147417983.
TEST(GreyColour, WrapsToThirtyTwoBits) {
    EXPECT_EQ(GreyColour(32640), 2147483520);
    EXPECT_EQ(GreyColour(32641), -2147417983);
    EXPECT_EQ(GreyColour(-32640), -2147483520);
}

}  // namespace
}  // namespace kestrin
