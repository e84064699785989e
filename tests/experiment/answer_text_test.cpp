// The typed answer: non-negative decimals in half-width or full-width characters, nothing else.
#include <gtest/gtest.h>

#include "experiment/answer_text.h"

using namespace kestrin;

namespace {

TEST(AnswerText, TakesHalfAndFullWidthDecimals) {
    struct Case {
        const char* typed;
        const char* text;
        double value;
    };
    // Blanks around the number, including the ideographic space U+3000, are trimmed and widths may
    // mix. The text drops leading zeros, adds 0 before a leading point and drops a bare trailing
    // point, yet keeps trailing fractional zeros as in 100.250.
    for (const Case& c :
         {Case{"120", "120", 120}, Case{"１２０", "120", 120}, Case{"95.5", "95.5", 95.5},
          Case{"９５．５", "95.5", 95.5}, Case{"９5.５", "95.5", 95.5}, Case{"0", "0", 0},
          Case{"007", "7", 7}, Case{".5", "0.5", 0.5}, Case{"5.", "5", 5}, Case{" 80 ", "80", 80},
          Case{"\u3000８０", "80", 80}, Case{"100.250", "100.250", 100.25}}) {
        const std::optional<Answer> answer = ParseAnswer(c.typed);
        ASSERT_TRUE(answer) << c.typed;
        EXPECT_EQ(answer->text, c.text) << c.typed;
        EXPECT_DOUBLE_EQ(answer->value, c.value) << c.typed;
    }
}

TEST(AnswerText, RefusesEverythingElse) {
    // Signs, exponents, digit separators, hex, units, infinity and a lone invalid UTF-8 byte are
    // all refused, as is a point with no digits.
    for (const char* typed : {"", " ", ".", "-5", "－５", "+5", "abc", "12a", "1e3", "1,5", "1.2.3",
                              "１２０円", "0x10", "∞", "\xff"}) {
        EXPECT_FALSE(ParseAnswer(typed)) << typed;
    }
}

TEST(AnswerText, RefusesAnswersBeyondTheLargestEstimate) {
    // 1000000000 itself is taken and equals kLargestAnswer; ParseAnswer refuses anything above it,
    // while ParseAnswerText still reads such text, giving 1e80 for eighty nines.
    ASSERT_TRUE(ParseAnswer("1000000000"));
    EXPECT_DOUBLE_EQ(ParseAnswer("1000000000")->value, kLargestAnswer);
    const std::string eighty(80, '9');
    for (const std::string& typed :
         {std::string("1000000000.5"), std::string("１０００００００００１"), eighty}) {
        EXPECT_FALSE(ParseAnswer(typed)) << typed;
        // Results files written before the limit keep their answers.
        ASSERT_TRUE(ParseAnswerText(typed)) << typed;
    }
    EXPECT_DOUBLE_EQ(ParseAnswerText(eighty)->value, 1e80);
}

}  // namespace
