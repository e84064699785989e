/*
 * Converts between Python text and bytes. Paths become bytes through os.fsencode, and bytes come
 * back through the filesystem decoding, which is also used for raised messages and warnings.
 * TypedText gives a str as UTF-8, spelling each NUL as four visible characters.
 */
#include "python/python_text.h"

namespace py = pybind11;

namespace kestrin::python {

std::string PathBytes(py::handle path) {
    std::string bytes = py::module_::import("os").attr("fsencode")(path).cast<std::string>();
    // A path holding a NUL is refused rather than passed on, since a C string would end at that
    // byte.
    if (bytes.find('\0') != std::string::npos) {
        RaiseMessage(PyExc_ValueError, "embedded null byte");
    }
    return bytes;
}

py::str DecodedText(std::string_view bytes) {
    // The filesystem decoding lets bytes that PathBytes produced decode back to the same str. On
    // failure Python's error is already set, so it is rethrown as it stands.
    PyObject* const text =
        PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
    if (text == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(text);
}

void RaiseMessage(PyObject* type, std::string_view message) {
    PyErr_SetObject(type, DecodedText(message).ptr());
    throw py::error_already_set();
}

void WarnCaller(std::string_view message) {
    // From a C function the first frame is the caller's.
    py::module_::import("warnings").attr("warn")(DecodedText(message), py::arg("stacklevel") = 1);
}

std::string TypedText(py::handle text, std::string_view what) {
    Py_ssize_t size = 0;
    const char* const bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (bytes == nullptr) {
        // The UnicodeEncodeError is cleared and replaced by a ValueError naming the argument.
        PyErr_Clear();
        const py::str message =
            py::str("{}: {!r} holds a lone surrogate, which no UTF-8 text holds")
                .format(std::string(what), text);
        PyErr_SetObject(PyExc_ValueError, message.ptr());
        throw py::error_already_set();
    }
    std::string typed;
    for (const char c : std::string_view(bytes, static_cast<std::size_t>(size))) {
        // For example, "a\0b" becomes the six bytes a, \, x, 0, 0, b.
        if (c == '\0') {
            typed += "\\x00";
        } else {
            typed += c;
        }
    }
    return typed;
}

}  // namespace kestrin::python
