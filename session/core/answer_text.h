#pragma once

// The observer's typed answer: a non-negative decimal number, in half-width or full-width digits
// and point, as a Japanese input method may give either. Blanks around it (half-width or
// ideographic) are ignored; a sign, an exponent, a comma or any letter makes it no answer.

#include <optional>
#include <string>
#include <string_view>

namespace kestrin {

struct Answer {
    std::string text;  // half-width, without leading zeros or a bare trailing point: "120", "95.5"
    double value = 0;
};

std::optional<Answer> ParseAnswer(std::string_view utf8Text);

}  // namespace kestrin
