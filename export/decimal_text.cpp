#include "export/decimal_text.h"

#include <charconv>
#include <system_error>
#if !defined(__cpp_lib_to_chars)
#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <string>
#endif

namespace kestrin {
namespace {

#if !defined(__cpp_lib_to_chars)
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The texts from_chars takes in its general format; strtod takes more (blanks, hex, inf).
bool IsDecimalText(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == exponentStart) {
            return false;
        }
    }
    return i == text.size();
}
#endif

}  // namespace

bool ReadDecimal(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars)
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
#else
    if (!IsDecimalText(text)) {
        return false;
    }
    // strtod rounds to nearest as from_chars does, and reports what from_chars calls out of
    // range with ERANGE and an infinite or zero value.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string copy(text);
    errno = 0;
    value = strtod_l(copy.c_str(), nullptr, cLocale);
    return !(errno == ERANGE && (value == 0 || std::isinf(value)));
#endif
}

}  // namespace kestrin
