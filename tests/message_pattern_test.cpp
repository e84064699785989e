#include "stimulus/message_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrin {
namespace {

// Stands for a translation: each pattern marked, so that the test sees which texts were
// translated and which were shown as they are.
std::string Marked(const TranslatableText& pattern) {
    return std::string(pattern.context) + "<" + pattern.text + ">";
}

TEST(MessagePattern, TranslatesEveryPatternAndNoTextPart) {
    const MessagePattern cell(Translatable("Cell", "'%1' is bad"), {std::string("%2")});
    const MessagePattern plan(Translatable("Plan", "%1 (%2: line %3)"),
                              {cell, std::string("p%1.csv"), std::string("4")});
    EXPECT_EQ(plan.English(), "'%2' is bad (p%1.csv: line 4)");
    EXPECT_EQ(plan.Text(Marked), "Plan<Cell<'%2' is bad> (p%1.csv: line 4)>");
    EXPECT_EQ(MessagePattern::Verbatim("as %1 is").Text(Marked), "as %1 is");
}

TEST(MessagePattern, AnErrorShowsItsEnglishOrItsOwnWording) {
    const MessagePattern message(Translatable("Cell", "'%1' is no integer"), {std::string("x")});
    EXPECT_STREQ(ETranslatableError(message).what(), "'x' is no integer");
    const ETranslatableError worded("'x' は整数ではありません", message);
    EXPECT_STREQ(worded.what(), "'x' は整数ではありません");
    EXPECT_EQ(worded.Message().English(), "'x' is no integer");
    EXPECT_EQ(ETranslatableError("plain").Message().Text(Marked), "plain");
}

}  // namespace
}  // namespace kestrin
