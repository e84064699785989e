#pragma once

// The one rule that turns a field's text into a number, in the window and in every program.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrin {

// A field text that is no integer; what() is the message the error box shows.
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Converts one field's text (UTF-8) to a 32-bit integer: leading ASCII blanks, then either a
// signed decimal number or an unsigned hexadecimal one ($, x, X, 0x, 0X) read as two's complement.
// Anything else throws EConvertError naming the whole text.
std::int32_t TextToInt(std::string_view text);

// The same rule, with no exception: false when the text does not convert.
bool TryTextToInt(std::string_view text, std::int32_t& value);

}  // namespace kestrin
