#pragma once

// The cells of an adjustment trial as a results file holds them. The steps cell: the observer's
// signed steps in the order taken, each "+N" or "-N" with N from 1 to 399 written without
// leading zeros, e.g. "+1+1+10-1"; empty when the start was confirmed as it was. The response and
// start_length are lengths from 1 to 399, and the response is start_length moved by the steps.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "experiment/row_problem.h"

namespace kestrin {

// Whether cell is a steps cell of that form.
bool IsStepsCell(std::string_view cell);

// The sum of the steps of a cell IsStepsCell accepts; nothing for any other text.
std::optional<std::int64_t> StepsSum(std::string_view cell);

// The problem of an adjustment row whose cells (response; start_length, steps, adjust_ms) are
// each of their type, or nothing.
std::optional<RowProblem> AdjustmentRowProblem(std::string_view response,
                                               std::span<const std::string> methodCells);

}  // namespace kestrin
