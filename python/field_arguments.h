#pragma once

// A Python call's keyword arguments as the fields of one drawing, by the window's rules: a str is
// the field's text (converted by the drawing, or read as 0 by a comparison size, as the window
// does), an int (numpy's integers too) is that number, checked against the 32 bits every field
// holds. A bool (numpy's too), a float or anything else raises TypeError, an unknown name TypeError
// naming it, a FigureKind that is no kind of the kinds' table (figure_kinds.h) ValueError.

#include <pybind11/pybind11.h>

#include <string_view>

#include "stimulus/field_texts.h"
#include "stimulus/text_to_int.h"

namespace kestrin::python {

// function names the call in messages, as Python's own do.
FieldTexts FieldsFromKeywords(const pybind11::kwargs& keywords, std::string_view function);

// Raises ValueError for a text of fields that a drawing could not convert: the name of the first
// field that does not convert, in the test drawing's order, and the window's message
// ("FinLength: 'abc' は整数ではありません.").
[[noreturn]] void RaiseConversionError(const FieldTexts& fields, const EConvertError& error);

}  // namespace kestrin::python
