#pragma once

// What kestrin-session draws from its seed, for a script that runs the same design: the order of
// the trials, for the method of adjustment each trial's start length, for constant stimuli the
// plan rows in the session's order. Bounds and messages are the session's.

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "stimulus/field_texts.h"

namespace kestrin::python {

// trial_order(conditions, repeats, seed): the 0-based condition of each trial.
std::vector<std::size_t> SessionTrialOrder(const pybind11::handle& conditions,
                                           const pybind11::handle& repeats,
                                           const pybind11::handle& seed);

// Whether a plan (or a summary's files) is given as one path: str, bytes or os.PathLike.
bool IsPath(const pybind11::handle& value);

// A plan given as a path (read as the session reads it) or as rows of fields (read_plan's), its
// rows as the session holds them; caller names the function in messages.
std::vector<FieldTexts> PlanConditions(const pybind11::object& plan, std::string_view caller);

// adjustment_starts(plan, repeats, seed): (condition, start_length) of each trial in trial order,
// for a plan given as a path (read as the session reads it) or as rows of fields (read_plan's).
pybind11::list AdjustmentStartsOf(const pybind11::object& plan, const pybind11::handle& repeats,
                                  const pybind11::handle& seed);

// constant_order(plan, repeats, seed): (row, condition, level) of each trial of constant stimuli,
// all 0-based: the plan row shown, its condition (GroupConditions) and its level in it.
pybind11::list ConstantOrderOf(const pybind11::object& plan, const pybind11::handle& repeats,
                               const pybind11::handle& seed);

}  // namespace kestrin::python
