#pragma once

// kestrin6.fit_psychometric: the project's psychometric fit (experiment/psychometric_fit.h) for
// Python scripts, with the same numbers as a session's summary for the same trials.

#include <pybind11/pybind11.h>

#include <string>

namespace kestrin::python {

std::string FitPsychometricHelp();

// Adds fit_psychometric to the module.
void DefinePsychometricFunctions(pybind11::module_& module);

}  // namespace kestrin::python
