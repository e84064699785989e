#pragma once

// The observer's typed answer: a non-negative decimal number, in half-width or full-width digits
// and point, as a Japanese input method may give either. Blanks around it (half-width or
// ideographic) are ignored; a sign, an exponent, a comma or any letter makes it no answer. An
// answer above kLargestAnswer is no magnitude estimate (the comparison is 100) but a slip of the
// keyboard, and is refused like any other bad answer.

#include <optional>
#include <string>
#include <string_view>

namespace kestrin {

struct Answer {
    std::string text;  // half-width, without leading zeros or a bare trailing point: "120", "95.5"
    double value = 0;
};

inline constexpr double kLargestAnswer = 1e9;

// An answer the observer may give: a number of that form up to kLargestAnswer.
std::optional<Answer> ParseAnswer(std::string_view utf8Text);

// Any finite number of that form, as results files written before the limit may hold.
std::optional<Answer> ParseAnswerText(std::string_view utf8Text);

}  // namespace kestrin
