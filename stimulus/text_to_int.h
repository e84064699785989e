#pragma once

// The one rule that turns a field's text into a number, in the window and in every program.

#include <cstdint>
#include <string>
#include <string_view>

#include "stimulus/message_pattern.h"

namespace kestrin {

// A field text that is no integer; what() is the message the error box shows, in Japanese as the
// window has always said it, and Message() says it in English too.
class EConvertError : public ETranslatableError {
  public:
    using ETranslatableError::ETranslatableError;
};

// Converts one field's text (UTF-8) to a 32-bit integer: leading ASCII blanks, then either a
// signed decimal number or an unsigned hexadecimal one ($, x, X, 0x, 0X) read as two's complement.
// Anything else throws EConvertError naming the whole text.
std::int32_t TextToInt(std::string_view text);

// The same rule, with no exception: false when the text does not convert.
bool TryTextToInt(std::string_view text, std::int32_t& value);

}  // namespace kestrin
