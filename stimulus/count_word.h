#pragma once

// A count in English words ("thirteen"), for texts that say how many rows a table has, so that
// they follow the table rather than hold a number written by hand.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrin {

// "no", "one", ... "twenty", then the digits.
inline std::string CountWord(std::size_t count) {
    constexpr std::array<std::string_view, 21> kWords = {
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    return count < kWords.size() ? std::string(kWords[count]) : std::to_string(count);
}

}  // namespace kestrin
