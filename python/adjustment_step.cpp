#include "python/adjustment_step.h"

#include <cstdint>
#include <limits>
#include <string>

#include "experiment/adjustment.h"
#include "experiment/adjustment_steps.h"
#include "python/integer_arguments.h"
#include "python/python_text.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

// A step within 32 bits: any larger one would be cut to the panel all the same.
std::int32_t StepArgument(const py::handle& step) {
    const py::int_ number = IntegerArgument(step, "step");
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow != 0 || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        PyErr_SetString(PyExc_OverflowError, "step does not fit in 32 bits");
        throw py::error_already_set();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

py::object ApplyStepOf(const py::handle& length, const py::handle& steps, const py::handle& step) {
    AdjustmentState state;
    state.length = static_cast<std::int32_t>(
        WholeNumberArgument(length, "length", kShortestComparison, kLongestComparison));
    if (!PyUnicode_Check(steps.ptr())) {
        throw py::type_error("steps must be a str, not " +
                             std::string(py::str(py::type::handle_of(steps).attr("__name__"))));
    }
    state.steps = TypedText(steps, "steps");
    if (!IsStepsCell(state.steps)) {
        RaiseMessage(PyExc_ValueError, "steps: '" + state.steps +
                                           "' is not a steps cell (signed steps such as "
                                           "+1+1+10-1, or empty)");
    }
    if (!ApplyStep(state, StepArgument(step))) {
        return py::none();
    }
    return py::make_tuple(state.length, state.steps);
}

}  // namespace kestrin::python
