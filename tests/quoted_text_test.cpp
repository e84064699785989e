/*
 * Checks how QuotedText and QuotedTextJapanese show user text. Short text stays as it is, a NUL
 * becomes \0, and text over 40 characters is cut with an ellipsis and its character count.
 * TextToInt's error shows the same quoted form.
 */
#include "stimulus/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

using namespace std::string_literals;

std::string Marked(const TranslatableText& pattern) {
    return std::string(pattern.context) + "<" + pattern.text + ">";
}

TEST(QuotedText, KeepsAnOrdinaryTextAsItIs) {
    // The cases include an empty text, exactly 40 characters (not cut) and bytes that are not
    // valid UTF-8, which are also kept as they are.
    for (const std::string& text : {""s, "abc"s, "山田"s, std::string(40, 'x'), "\xff\xfe"s}) {
        EXPECT_EQ(QuotedText(text), text);
        EXPECT_EQ(QuotedTextJapanese(text), text);
    }
}

TEST(QuotedText, ShowsANulAsAnEscape) {
    // The s suffix keeps the embedded NUL, giving a three-character string; a plain literal would
    // stop at the NUL.
    EXPECT_EQ(QuotedText("45\0"s), "45\\0");
    EXPECT_EQ(QuotedText("\0a\0"s), "\\0a\\0");
    try {
        TextToInt("45\0"s);
        FAIL() << "converted";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'45\\0' は整数ではありません");
        EXPECT_EQ(error.Message().English(), "'45\\0' is not an integer");
    }
}

// Characters, not bytes: a cut never splits one, and the length counts them.
TEST(QuotedText, QuotesALongTextByItsFirstFortyCharactersAndItsLength) {
    // 41 characters: the 40th is the multi-byte 山, so the cut falls after it and never inside it.
    const std::string long41 = std::string(39, 'a') + "山x";
    EXPECT_EQ(QuotedText(long41), std::string(39, 'a') + "山… (41 characters)");
    EXPECT_EQ(QuotedTextJapanese(long41), std::string(39, 'a') + "山…（41 文字）");
    EXPECT_EQ(QuotedPart(long41).Message()->Text(Marked),
              "QuotedText<" + std::string(39, 'a') + "山… (41 characters)>");
    std::string names;
    for (int i = 0; i < 40; ++i) {
        names += "山";
    }
    // Forty three-byte characters make 120 bytes and are still not cut, so the limit counts
    // characters, not bytes.
    EXPECT_EQ(QuotedText(names), names);
    EXPECT_EQ(QuotedText(names + "田"), names + "… (41 characters)");
    // 1 << 20 is 1048576.
    EXPECT_EQ(QuotedText(std::string(1 << 20, '7')),
              std::string(40, '7') + "… (1048576 characters)");
}

}  // namespace
}  // namespace kestrin
