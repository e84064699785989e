#pragma once

// Text between Python and the project's C++, by Python's own rules: a path becomes the bytes
// os.fsencode gives (and a NUL in it is refused as open() refuses it), bytes from a file or a
// path become text as os.fsdecode gives it (bytes that are no UTF-8 kept as lone surrogates, so
// that nothing is lost and nothing fails), and a field's text shows a NUL as \x00 in messages.

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

namespace kestrin::python {

// str, bytes or os.PathLike as os.fsencode gives it. Raises ValueError("embedded null byte").
std::string PathBytes(pybind11::handle path);

// Bytes as os.fsdecode decodes them.
pybind11::str DecodedText(std::string_view bytes);

// Raises type (ValueError, ...) with a message of the project's C++, decoded as above.
[[noreturn]] void RaiseMessage(PyObject* type, std::string_view message);

// Warns the caller (warnings.warn, UserWarning) with a message decoded as above; an error where
// warnings are made errors.
void WarnCaller(std::string_view message);

// A typed text (a field's, an answer's) as UTF-8. A lone surrogate, which UTF-8 cannot hold,
// raises ValueError naming what the text is for ("FinAngle"). A NUL comes back as the four
// characters \x00: no text with either converts, and the C++ messages, which end at a NUL, then
// show the whole text.
std::string TypedText(pybind11::handle text, std::string_view what);

}  // namespace kestrin::python
