#pragma once

// The conditions a session shows: the rows of a plan file (read with the plan rules of
// stimulus_plan.h, every cell checked before anything is shown), or the built-in design of the
// four figure kinds at fin angles 15, 30, 45 and 60 degrees with every other field at the
// window's default. The plan is identified in results files by the SHA-256 of the file's bytes,
// or by "builtin".

#include <string>
#include <vector>

#include "field_texts.h"

namespace kestrin {

inline constexpr const char* kBuiltinPlanName = "builtin";

struct SessionPlan {
    std::vector<FieldTexts> conditions;  // in the plan's row order: condition 1, 2, ...
    std::string digest;                  // the file's SHA-256, or "builtin"
};

// Kind by kind, each at the four angles in increasing order.
SessionPlan BuiltinPlan();

// Throws EPlanError (shape, unreadable file, no data rows) or EPlanCellError (a cell that does
// not convert, with line and column).
SessionPlan ReadSessionPlan(const std::string& path);

}  // namespace kestrin
