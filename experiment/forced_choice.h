#pragma once

// The cells of a forced-choice trial (constant stimuli and staircases) as a results file holds
// them. The response is "1" when the comparison was judged longer, "0" when shorter. A staircase
// row adds `staircase` (1: the one that starts above the shaft, 2: below), `reversal` (1 on a
// reversal trial, else 0) and `step` (the px from this trial's length to its staircase's next,
// 1 to 399); SessionRun writes those from the StaircaseRun (staircase.h), the front end only says
// longer or shorter.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/method_response.h"
#include "experiment/row_problem.h"
#include "experiment/staircase.h"

namespace kestrin {

// The observer's answer: "1" (longer, value 1) or "0" (shorter, value 0), no method cells.
Response ForcedChoiceResponse(bool longer);

// The cells staircase, reversal, step of a staircase trial, in the table's order.
std::vector<std::string> StaircaseCells(const StaircaseTrial& trial, const StaircaseMark& mark);

// The problem of a constant-stimuli row (a response other than 0 or 1), or nothing.
std::optional<RowProblem> ConstantRowProblem(std::string_view response,
                                             std::span<const std::string> methodCells);

// The problem of a staircase row whose Integer cells are integers: a response other than 0 or
// 1, a staircase other than 1 or 2, a reversal other than 0 or 1, a step outside 1..399.
std::optional<RowProblem> StaircaseRowProblem(std::string_view response,
                                              std::span<const std::string> methodCells);

}  // namespace kestrin
