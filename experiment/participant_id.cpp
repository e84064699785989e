#include "experiment/participant_id.h"

#include <array>
#include <optional>
#include <string>

#include "experiment/utf8_text.h"

namespace kestrin {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Letters and digits outside ASCII, by script block: enough for the names a class types, with
// every punctuation, symbol and space block left out. The CJK and kana blocks hold the Japanese
// names; the prolonged sound mark and the iteration marks are letters there.
constexpr std::array<Range, 22> kLetterRanges{{
    {0x00C0, 0x00D6},    // Latin-1 letters, without the multiplication sign
    {0x00D8, 0x00F6},    // ... and without the division sign
    {0x00F8, 0x024F},    // Latin Extended-A and -B
    {0x0370, 0x03FF},    // Greek
    {0x0400, 0x04FF},    // Cyrillic
    {0x1E00, 0x1EFF},    // Latin Extended Additional
    {0x3005, 0x3007},    // 々 〆 〇
    {0x3041, 0x3096},    // Hiragana
    {0x309D, 0x309F},    // Hiragana iteration marks
    {0x30A1, 0x30FA},    // Katakana
    {0x30FC, 0x30FF},    // ー and the katakana iteration marks
    {0x31F0, 0x31FF},    // Katakana phonetic extensions
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFF10, 0xFF19},    // full-width digits
    {0xFF21, 0xFF3A},    // full-width capitals
    {0xFF41, 0xFF5A},    // full-width small letters
    {0xFF66, 0xFF9F},    // half-width katakana
    {0x20000, 0x2A6DF},  // CJK extension B
    {0x2A700, 0x2EBEF},  // CJK extensions C to F
}};

bool IsAsciiLetterOrDigit(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

bool IsLetterOrDigit(char32_t c) {
    if (c < 0x80) {
        return IsAsciiLetterOrDigit(c);
    }
    for (const Range& range : kLetterRanges) {
        if (c >= range.first && c <= range.last) {
            return true;
        }
    }
    return false;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool StartsFormula(char32_t c) {
    return c == U'=' || c == U'+' || c == U'-' || c == U'@';
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

IdProblem ProblemOf(char32_t c) {
    if (c == U'/' || c == U'\\') {
        return IdProblem::PathSeparator;
    }
    if (IsControl(c)) {
        return IdProblem::Control;
    }
    if (IsBlank(c)) {
        return IdProblem::Blank;
    }
    if (c == U'-' || c == U'_' || IsLetterOrDigit(c)) {
        return IdProblem::None;
    }
    return IdProblem::NotAllowed;
}

}  // namespace

IdCheck CheckParticipantId(std::string_view utf8Id) {
    if (utf8Id.empty()) {
        return {IdProblem::Empty, 0};
    }
    const std::optional<std::u32string> characters = DecodeUtf8(utf8Id);
    if (!characters) {
        return {IdProblem::NotUtf8, 0};
    }
    if (StartsFormula(characters->front())) {
        return {IdProblem::FormulaStart, characters->front()};
    }
    for (const char32_t c : *characters) {
        if (const IdProblem problem = ProblemOf(c); problem != IdProblem::None) {
            return {problem, c};
        }
    }
    if (utf8Id.size() > kMaxParticipantIdBytes) {
        return {IdProblem::TooLong, 0};
    }
    return {};
}

}  // namespace kestrin
