#pragma once

// The session's adaptive staircases for a script that runs its own trials (kestrin6.Staircase):
// which condition, staircase and comparison length come next, and the cells a row records after
// an answer, from the core's StaircaseRun; a run resumed from a results file's rows. Also the
// seeded simulated observer every front end's tests answer with (kestrin6.SimulatedObserver).

#include <pybind11/pybind11.h>

namespace kestrin::python {

// Adds Staircase and SimulatedObserver to the module.
void DefineStaircaseDesign(pybind11::module_& module);

}  // namespace kestrin::python
