#pragma once

// A small UTF-8 decoder for the few places that look at characters rather than bytes: the
// participant ID and the typed answer. Overlong forms, surrogates and values above U+10FFFF count
// as malformed, so each text has one reading.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The text's code points, or nothing when it is not well-formed UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The code point as UTF-8.
std::string EncodeUtf8(char32_t character);

}  // namespace kestrin
