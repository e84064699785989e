#include "python/field_arguments.h"

#include <cstdint>
#include <limits>
#include <string>

#include "python/integer_arguments.h"
#include "python/python_text.h"
#include "stimulus/error_text.h"
#include "stimulus/field_names.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

[[noreturn]] void RaiseOverflow(const std::string& message) {
    PyErr_SetString(PyExc_OverflowError, message.c_str());
    throw py::error_already_set();
}

// The value of an int (or of any integer type, numpy's included) as a field's decimal text.
std::string IntegerText(std::string_view name, py::handle value) {
    const py::int_ number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
    if (!number) {
        throw py::error_already_set();
    }
    int overflow = 0;
    const long long wide = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow != 0 || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max()) {
        RaiseOverflow(std::string(name) + ": " + std::string(py::str(number.ptr())) +
                      " does not fit in 32 bits (-2147483648 to 2147483647)");
    }
    return std::to_string(wide);
}

std::string FieldText(std::string_view name, py::handle value) {
    if (PyUnicode_Check(value.ptr())) {
        return TypedText(value, name);
    }
    if (IsInteger(value)) {
        return IntegerText(name, value);
    }
    throw py::type_error(std::string(name) + " must be an int or a str, not " +
                         std::string(py::str(py::type::handle_of(value).attr("__name__"))));
}

// A name with a lone surrogate, which UTF-8 cannot hold, is no field's.
std::optional<Field> FieldOfKeyword(py::handle key) {
    Py_ssize_t size = 0;
    const char* const name = PyUnicode_AsUTF8AndSize(key.ptr(), &size);
    if (name == nullptr) {
        PyErr_Clear();
        return std::nullopt;
    }
    return FieldByName(std::string_view(name, static_cast<std::size_t>(size)));
}

// The field whose text stopped the drawing: the drawings convert the text fields in the test
// drawing's order (the comparison drawing a part of them), so it is the first that fails.
std::string FailedFieldName(const FieldTexts& fields) {
    for (std::size_t i = 0; i < kTextFieldCount; ++i) {
        std::int32_t ignored = 0;
        if (!TryTextToInt(fields.FieldText(static_cast<TextField>(i)), ignored)) {
            return std::string(FieldName(static_cast<Field>(i)));
        }
    }
    return {};
}

}  // namespace

void RaiseConversionError(const FieldTexts& fields, const EConvertError& error) {
    RaiseMessage(PyExc_ValueError, FailedFieldName(fields) + ": " + ErrorReportText(error.what()));
}

FieldTexts FieldsFromKeywords(const py::kwargs& keywords, std::string_view function) {
    FieldTexts fields;
    for (const auto& [key, value] : keywords) {
        const std::optional<Field> field = FieldOfKeyword(key);
        if (!field) {
            const py::str message =
                py::str("{}() got an unexpected keyword argument {!r}").format(function, key);
            PyErr_SetObject(PyExc_TypeError, message.ptr());
            throw py::error_already_set();
        }
        const std::string name(FieldName(*field));
        const std::string text = FieldText(name, value);
        try {
            SetFieldFromText(fields, *field, text);
        } catch (const EFigureKindError& error) {
            RaiseMessage(PyExc_ValueError, error.what());
        }
    }
    return fields;
}

}  // namespace kestrin::python
