#pragma once

// What kestrin-session draws from its seed, for a script that runs the same design: the order of
// the trials, and for the method of adjustment each trial's start length. Bounds and messages
// are the session's.

#include <pybind11/pybind11.h>

#include <cstddef>
#include <vector>

namespace kestrin::python {

// trial_order(conditions, repeats, seed): the 0-based condition of each trial.
std::vector<std::size_t> SessionTrialOrder(const pybind11::handle& conditions,
                                           const pybind11::handle& repeats,
                                           const pybind11::handle& seed);

// adjustment_starts(plan, repeats, seed): (condition, start_length) of each trial in trial order,
// for a plan given as a path (read as the session reads it) or as rows of fields (read_plan's).
pybind11::list AdjustmentStartsOf(const pybind11::object& plan, const pybind11::handle& repeats,
                                  const pybind11::handle& seed);

}  // namespace kestrin::python
