#include "experiment/utf8_text.h"

#include <cstdint>

namespace kestrin {
namespace {

struct Lead {
    std::size_t length;
    char32_t bits;
    char32_t smallest;  // below this the form is overlong
};

std::optional<Lead> ReadLead(unsigned char byte) {
    if (byte < 0x80) {
        return Lead{1, byte, 0};
    }
    if ((byte & 0xE0U) == 0xC0U) {
        return Lead{2, byte & 0x1FU, 0x80};
    }
    if ((byte & 0xF0U) == 0xE0U) {
        return Lead{3, byte & 0x0FU, 0x800};
    }
    if ((byte & 0xF8U) == 0xF0U) {
        return Lead{4, byte & 0x07U, 0x10000};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::optional<Lead> lead = ReadLead(static_cast<unsigned char>(text[i]));
        if (!lead || text.size() - i < lead->length) {
            return std::nullopt;
        }
        char32_t value = lead->bits;
        for (std::size_t k = 1; k < lead->length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0U) != 0x80U) {
                return std::nullopt;
            }
            value = (value << 6U) | (byte & 0x3FU);
        }
        if (value < lead->smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        decoded.push_back(value);
        i += lead->length;
    }
    return decoded;
}

std::string EncodeUtf8(char32_t character) {
    std::string bytes;
    const auto byte = [&bytes](std::uint32_t value) {
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(value)));
    };
    const auto c = static_cast<std::uint32_t>(character);
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0U | (c >> 6U));
        byte(0x80U | (c & 0x3FU));
    } else if (c < 0x10000) {
        byte(0xE0U | (c >> 12U));
        byte(0x80U | ((c >> 6U) & 0x3FU));
        byte(0x80U | (c & 0x3FU));
    } else {
        byte(0xF0U | (c >> 18U));
        byte(0x80U | ((c >> 12U) & 0x3FU));
        byte(0x80U | ((c >> 6U) & 0x3FU));
        byte(0x80U | (c & 0x3FU));
    }
    return bytes;
}

}  // namespace kestrin
