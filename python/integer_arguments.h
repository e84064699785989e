#pragma once

// An integer argument as Python's own functions take one: an int or any type that says it is
// an integer (numpy's, through __index__), but never a bool, Python's or numpy's, which would
// pass for 1 or 0 unnoticed. Anything else raises TypeError naming the argument.

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string_view>

namespace kestrin::python {

// True and False, and numpy's bool_ (which numpy still lets pass for an index).
bool IsBool(pybind11::handle value);

// Whether value counts as an integer here.
bool IsInteger(pybind11::handle value);

// The integer, or TypeError "name must be an int, not float".
pybind11::int_ IntegerArgument(pybind11::handle value, std::string_view name);

// The integer within least..most, or ValueError with kestrin-session's message for an option's
// value: "repeats: '0' is not a whole number from 1 to 1000".
std::uint64_t WholeNumberArgument(pybind11::handle value, std::string_view name,
                                  std::uint64_t least, std::uint64_t most);

}  // namespace kestrin::python
