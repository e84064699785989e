#pragma once

// The steps cell of an adjustment trial: the observer's signed steps in the order taken, each
// "+N" or "-N" with N from 1 to 399 written without leading zeros, e.g. "+1+1+10-1"; empty when
// the start was confirmed as it was.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrin {

// Whether cell is a steps cell of that form.
bool IsStepsCell(std::string_view cell);

// The sum of the steps of a cell IsStepsCell accepts; nothing for any other text.
std::optional<std::int64_t> StepsSum(std::string_view cell);

}  // namespace kestrin
