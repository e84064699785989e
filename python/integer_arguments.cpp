/*
 * Decides which Python values count as integers and turns them into checked C++ numbers. IsInteger
 * accepts anything with __index__ except what IsBool flags; IntegerArgument converts through
 * __index__ after that check, and WholeNumberArgument narrows its result to an unsigned range.
 */
#include "python/integer_arguments.h"

#include <string>

namespace py = pybind11;

namespace kestrin::python {

bool IsBool(py::handle value) {
    if (PyBool_Check(value.ptr())) {
        return true;
    }
    // An exact int returns here, before numpy is imported, so the common case costs no module
    // lookup.
    if (PyLong_CheckExact(value.ptr())) {
        return false;
    }
    const py::object numpyBool = py::module_::import("numpy").attr("bool_");
    return py::isinstance(value, numpyBool);
}

bool IsInteger(py::handle value) {
    return PyIndex_Check(value.ptr()) && !IsBool(value);
}

py::int_ IntegerArgument(py::handle value, std::string_view name) {
    if (!IsInteger(value)) {
        throw py::type_error(std::string(name) + " must be an int, not " +
                             std::string(py::str(py::type::handle_of(value).attr("__name__"))));
    }
    // PyNumber_Index returns a new reference, or null when __index__ raised; that Python error is
    // passed on as it is.
    const auto number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    if (!number) {
        throw py::error_already_set();
    }
    return number;
}

std::uint64_t WholeNumberArgument(py::handle value, std::string_view name, std::uint64_t least,
                                  std::uint64_t most) {
    const py::int_ number = IntegerArgument(value, name);
    // A negative number or one beyond 64 bits is out of range too.
    const unsigned long long whole = PyLong_AsUnsignedLongLong(number.ptr());
    // Failure shows only in the error indicator; it is cleared so that the ValueError below
    // replaces the OverflowError.
    const bool converted = !PyErr_Occurred();
    PyErr_Clear();
    if (!converted || whole < least || whole > most) {
        throw py::value_error(std::string(name) + ": '" + std::string(py::str(number.ptr())) +
                              "' is not a whole number from " + std::to_string(least) + " to " +
                              std::to_string(most));
    }
    return whole;
}

}  // namespace kestrin::python
