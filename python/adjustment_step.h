#pragma once

// One step of the observer's in an adjustment trial, by the session's rule, for a script that
// runs its own trials: the comparison's new length and the steps cell it records.

#include <pybind11/pybind11.h>

namespace kestrin::python {

// apply_step(length, steps, step): (length, steps) after the step, or None at a bound (the
// session beeps and records nothing).
pybind11::object ApplyStepOf(const pybind11::handle& length, const pybind11::handle& steps,
                             const pybind11::handle& step);

}  // namespace kestrin::python
