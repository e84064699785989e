/*
 * Parses an observer's typed numeric answer. Full-width digits and a full-width point are treated
 * like ASCII ones, and spaces, tabs and ideographic spaces are trimmed from both ends. The integer
 * part is normalized, and ReadDecimal gives the value. ParseAnswer also refuses values above
 * kLargestAnswer.
 */
#include "experiment/answer_text.h"

#include "experiment/utf8_text.h"
#include "export/decimal_text.h"

namespace kestrin {
namespace {

constexpr char32_t kFullWidthZero = 0xFF10;
constexpr char32_t kFullWidthNine = 0xFF19;
constexpr char32_t kFullWidthPoint = 0xFF0E;
constexpr char32_t kIdeographicSpace = 0x3000;

// The character as a half-width digit or point; 0 for anything else.
char HalfWidth(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<char>(c);
    }
    if (c >= kFullWidthZero && c <= kFullWidthNine) {
        // The full-width digits are consecutive code points, so the offset from full-width zero
        // gives the ASCII digit.
        return static_cast<char>(U'0' + (c - kFullWidthZero));
    }
    if (c == U'.' || c == kFullWidthPoint) {
        return '.';
    }
    return 0;
}

bool IsAroundBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == kIdeographicSpace;
}

}  // namespace

std::optional<Answer> ParseAnswerText(std::string_view utf8Text) {
    const std::optional<std::u32string> decoded = DecodeUtf8(utf8Text);
    // Text that is not valid UTF-8 is refused.
    if (!decoded) {
        return std::nullopt;
    }
    std::u32string_view characters = *decoded;
    while (!characters.empty() && IsAroundBlank(characters.front())) {
        characters.remove_prefix(1);
    }
    while (!characters.empty() && IsAroundBlank(characters.back())) {
        characters.remove_suffix(1);
    }
    std::string integer;
    std::string fraction;
    bool seenPoint = false;
    for (const char32_t c : characters) {
        const char half = HalfWidth(c);
        // Any sign, letter, inner blank or second point is refused.
        if (half == 0 || (half == '.' && seenPoint)) {
            return std::nullopt;
        }
        if (half == '.') {
            seenPoint = true;
        } else {
            (seenPoint ? fraction : integer).push_back(half);
        }
    }
    // A lone point is refused.
    if (integer.empty() && fraction.empty()) {
        return std::nullopt;
    }
    const std::size_t firstSignificant = integer.find_first_not_of('0');
    // Leading zeros are dropped and an empty integer part becomes "0": "007.50" becomes "7.50" and
    // ".5" becomes "0.5". The fraction's digits are kept as typed, and "5." becomes "5".
    integer = firstSignificant == std::string::npos ? "0" : integer.substr(firstSignificant);
    Answer answer{fraction.empty() ? integer : integer + "." + fraction, 0};
    if (!ReadDecimal(answer.text, answer.value)) {
        return std::nullopt;
    }
    return answer;
}

std::optional<Answer> ParseAnswer(std::string_view utf8Text) {
    std::optional<Answer> answer = ParseAnswerText(utf8Text);
    // An answer above the largest allowed value is refused as if it could not be read.
    if (answer && answer->value > kLargestAnswer) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace kestrin
