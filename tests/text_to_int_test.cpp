/*
 * Checks TextToInt and TryTextToInt against a table of field texts. Each case either converts to
 * the expected 32-bit value or must throw EConvertError, whose message quotes the whole input.
 * TryTextToInt reports the same failures as false instead of throwing, and very long inputs must
 * still finish.
 */
#include "stimulus/text_to_int.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace kestrin {
namespace {

struct ConversionCase {
    std::string text;
    std::optional<std::int32_t> expected;  // nothing: the text does not convert
};

class TextToIntTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(TextToIntTable, ConvertsOrNamesTheWholeText) {
    const ConversionCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(TextToInt(c.text), *c.expected);
        return;
    }
    try {
        TextToInt(c.text);
        // FAIL() returns from the test body, so a text that converts when it should not is
        // reported along with the text itself.
        FAIL() << "converted: '" << c.text << "'";
    } catch (const EConvertError& error) {
        // The quoted part is the exact input, so "150 " keeps its trailing blank inside the
        // apostrophes.
        EXPECT_EQ(std::string(error.what()), "'" + c.text + "' は整数ではありません");
    }
}

// The table fixes the accepted forms: leading blanks only, one optional sign on decimals, any
// number of leading zeros, and hex after $, x, X or 0x with up to 32 bits read as two's
// complement, so $FFFFFFFF is -1 and $80000000 the minimum. Signs before hex, tabs, trailing
// blanks, separators and non-ASCII characters fail, and the minimum is written -2147483647 - 1
// because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    FieldTexts, TextToIntTable,
    ::testing::Values(
        ConversionCase{"150", 150}, ConversionCase{"  150", 150},
        ConversionCase{"150 ", std::nullopt}, ConversionCase{"+7", 7}, ConversionCase{" -5", -5},
        ConversionCase{"- 5", std::nullopt}, ConversionCase{"08", 8}, ConversionCase{"-0", 0},
        ConversionCase{"0", 0}, ConversionCase{"2147483647", 2147483647},
        ConversionCase{"2147483648", std::nullopt}, ConversionCase{"-2147483648", -2147483647 - 1},
        ConversionCase{"-2147483649", std::nullopt}, ConversionCase{"00000000000000000000042", 42},
        ConversionCase{"$FF", 255}, ConversionCase{"$ff", 255}, ConversionCase{"x1A", 26},
        ConversionCase{"X1a", 26}, ConversionCase{"0x1f", 31}, ConversionCase{"0X1F", 31},
        ConversionCase{"$FFFFFFFF", -1}, ConversionCase{"$80000000", -2147483647 - 1},
        ConversionCase{"$100000000", std::nullopt}, ConversionCase{"$0000000001", 1},
        ConversionCase{"  $10", 16}, ConversionCase{"-$10", std::nullopt},
        ConversionCase{"+$10", std::nullopt}, ConversionCase{"-0x10", std::nullopt},
        ConversionCase{"$", std::nullopt}, ConversionCase{"0x", std::nullopt},
        ConversionCase{"x", std::nullopt}, ConversionCase{"$G", std::nullopt},
        ConversionCase{"", std::nullopt}, ConversionCase{" ", std::nullopt},
        ConversionCase{"+", std::nullopt}, ConversionCase{"-", std::nullopt},
        ConversionCase{"--5", std::nullopt}, ConversionCase{"1.5", std::nullopt},
        ConversionCase{"1e3", std::nullopt}, ConversionCase{"3,000", std::nullopt},
        ConversionCase{"12a", std::nullopt}, ConversionCase{"\t12", std::nullopt},
        ConversionCase{"１２", std::nullopt},
        ConversionCase{"\xE3\x80\x80"
                       "12",
                       std::nullopt}));

TEST(TextToInt, TryFormReportsFailureWithoutThrowing) {
    std::int32_t value = 99;
    EXPECT_FALSE(TryTextToInt("abc", value));
    // The length 3 keeps the embedded NUL in the string, so the conversion must look at every byte
    // instead of stopping at the NUL.
    EXPECT_FALSE(TryTextToInt(std::string("1\0"
                                          "2",
                                          3),
                              value));
    EXPECT_TRUE(TryTextToInt("$7FFFFFFF", value));
    EXPECT_EQ(value, 2147483647);
}

// A pasted text of any size must not stall a redraw: the conversion is one pass, and an
// overflowing number stops at the first digit past the limit.
TEST(TextToInt, HugeTextsConvertOrFailInOnePass) {
    // Ten million leading zeros or blanks must be skipped, and a ten-million-digit number must be
    // refused.
    const std::string zeros = std::string(10'000'000, '0') + "7";
    EXPECT_EQ(TextToInt(zeros), 7);
    const std::string blanks = std::string(10'000'000, ' ') + "-12";
    EXPECT_EQ(TextToInt(blanks), -12);
    std::int32_t value = 0;
    EXPECT_FALSE(TryTextToInt(std::string(10'000'000, '9'), value));
    EXPECT_FALSE(TryTextToInt(std::string(10'000'000, '1') + "x", value));
}

}  // namespace
}  // namespace kestrin
