#pragma once

// The lengths a comparison bar may take on a 400 px panel, whichever method sets it: the
// adjustment's observer, the staircase's steps, and the checks of the lengths a results file
// records.

#include <cstdint>

namespace kestrin {

inline constexpr std::int32_t kShortestComparison = 1;
inline constexpr std::int32_t kLongestComparison = 399;

}  // namespace kestrin
