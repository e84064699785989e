#include "answer_text.h"

#include <charconv>
#if !defined(__cpp_lib_to_chars)
#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#endif

#include "utf8_text.h"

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

// The nearest double to a text of digits with at most one point, whatever the process's locale.
bool ReadDecimal(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
#else
    // Standard libraries without floating-point from_chars (the web build's libc++): strtod, read
    // in the "C" locale so that the point is always '.'; it rounds to nearest as from_chars does,
    // and what from_chars calls out of range (an overflow, or an underflow to zero) it reports
    // with ERANGE and an infinite or zero value.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    errno = 0;
    value = strtod_l(text.c_str(), &end, cLocale);
    const bool outOfRange = errno == ERANGE && (value == 0 || std::isinf(value));
    return end == text.c_str() + text.size() && !outOfRange;
#endif
}

}  // namespace

std::optional<Answer> ParseAnswer(std::string_view utf8Text) {
    const std::optional<std::u32string> decoded = DecodeUtf8(utf8Text);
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
        if (half == 0 || (half == '.' && seenPoint)) {
            return std::nullopt;
        }
        if (half == '.') {
            seenPoint = true;
        } else {
            (seenPoint ? fraction : integer).push_back(half);
        }
    }
    if (integer.empty() && fraction.empty()) {
        return std::nullopt;
    }
    const std::size_t firstSignificant = integer.find_first_not_of('0');
    integer = firstSignificant == std::string::npos ? "0" : integer.substr(firstSignificant);
    Answer answer{fraction.empty() ? integer : integer + "." + fraction, 0};
    if (!ReadDecimal(answer.text, answer.value)) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace kestrin
