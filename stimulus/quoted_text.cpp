#include "stimulus/quoted_text.h"

#include <vector>

namespace kestrin {
namespace {

// Characters as UTF-8 counts them: every byte that does not continue a character starts one, so
// a text that is not UTF-8 counts its stray bytes one by one.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if (StartsCharacter(byte)) {
            ++count;
        }
    }
    return count;
}

// The bytes of the first `characters` characters.
std::string_view Leading(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsCharacter(text[i]) && seen++ == characters) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string NulsShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char byte : text) {
        if (byte == '\0') {
            shown += "\\0";
        } else {
            shown += byte;
        }
    }
    return shown;
}

bool IsLong(std::string_view text) {
    // A text of more bytes than this many characters can take (four bytes each) is long; one of
    // fewer bytes is counted.
    return text.size() > kQuotedCharacters &&
           (text.size() > 4 * kQuotedCharacters || CharacterCount(text) > kQuotedCharacters);
}

constexpr TranslatableText kLongText = Translatable("QuotedText", "%1… (%2 characters)");

}  // namespace

std::string QuotedText(std::string_view text) {
    const MessagePart part = QuotedPart(text);
    return part.Message() != nullptr ? part.Message()->English() : part.Text();
}

MessagePart QuotedPart(std::string_view text) {
    if (!IsLong(text)) {
        return NulsShown(text);
    }
    return MessagePattern(kLongText, {NulsShown(Leading(text, kQuotedCharacters)),
                                      std::to_string(CharacterCount(text))});
}

std::string QuotedTextJapanese(std::string_view text) {
    if (!IsLong(text)) {
        return NulsShown(text);
    }
    return NulsShown(Leading(text, kQuotedCharacters)) + "…（" +
           std::to_string(CharacterCount(text)) + " 文字）";
}

}  // namespace kestrin
