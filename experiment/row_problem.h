#pragma once

// A cell that a method's rules refuse in a results row whose cells are each of their type: the
// column (response or one of the method's columns) and why. The reader names its line and column.

#include <string_view>

#include "stimulus/message_pattern.h"

namespace kestrin {

struct RowProblem {
    std::string_view column;
    MessagePattern problem;
};

}  // namespace kestrin
