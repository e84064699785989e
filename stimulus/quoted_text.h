#pragma once

// A text as an error message quotes it: every front end's messages show what was typed the same
// way. A NUL, which would end the message where it is passed on as a C string, shows as "\0", and
// a very long text (a cell of megabytes) only by its first kQuotedCharacters characters and its
// length. Any other text is quoted as it is, byte for byte.

#include <cstddef>
#include <string>
#include <string_view>

#include "stimulus/message_pattern.h"

namespace kestrin {

inline constexpr std::size_t kQuotedCharacters = 40;

// The text as the English messages quote it: "AAAA…AAA… (536870912 characters)" for a long one.
std::string QuotedText(std::string_view text);

// The same as a message part, so that the session says the length in its user's language.
MessagePart QuotedPart(std::string_view text);

// The window's own (Japanese) wording of the same.
std::string QuotedTextJapanese(std::string_view text);

}  // namespace kestrin
