#include "stimulus/text_to_int.h"

#include "stimulus/quoted_text.h"

namespace kestrin {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Digits up to the end of the text, accumulated while the magnitude stays within limit.
bool ReadMagnitude(std::string_view digits, std::uint64_t base, std::uint64_t limit,
                   std::uint64_t& magnitude) {
    if (digits.empty()) {
        return false;
    }
    magnitude = 0;
    for (const char c : digits) {
        const int d = base == 16 ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) {
            return false;
        }
        magnitude = magnitude * base + static_cast<std::uint64_t>(d);
        if (magnitude > limit) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TryTextToInt(std::string_view text, std::int32_t& value) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) {
        return false;
    }
    std::string_view rest = text.substr(pos);
    std::uint64_t magnitude = 0;

    if (rest[0] == '-' || rest[0] == '+') {
        const bool negative = rest[0] == '-';
        if (!ReadMagnitude(rest.substr(1), 10, negative ? 2147483648u : 2147483647u, magnitude)) {
            return false;
        }
        const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
        value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
        return true;
    }

    std::size_t prefix = 0;
    if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') {
        prefix = 1;
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        prefix = 2;
    }
    if (prefix > 0) {
        if (!ReadMagnitude(rest.substr(prefix), 16, 0xFFFFFFFFu, magnitude)) {
            return false;
        }
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }

    if (!ReadMagnitude(rest, 10, 2147483647u, magnitude)) {
        return false;
    }
    value = static_cast<std::int32_t>(magnitude);
    return true;
}

std::int32_t TextToInt(std::string_view text) {
    std::int32_t value = 0;
    if (!TryTextToInt(text, value)) {
        throw EConvertError("'" + QuotedTextJapanese(text) + "' は整数ではありません",
                            MessagePattern(Translatable("FieldText", "'%1' is not an integer"),
                                           {QuotedPart(text)}));
    }
    return value;
}

}  // namespace kestrin
