#pragma once

// A Name=VALUES argument's values for its field (stimulus/field_values.h), every value checked
// when the argument is read, so that nothing is drawn from a set with a bad value.

#include <string_view>

#include "stimulus/field_values.h"

namespace kestrin {

// Throws EConvertError: the window's message for a text that is no integer, or says why a figure
// kind or a range (empty, or a step below 1) does not do; every message ends with
// " (argument 'ARGUMENT')".
FieldValues ArgumentValues(Field field, std::string_view values, std::string_view argument);

}  // namespace kestrin
