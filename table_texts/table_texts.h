#pragma once

// The texts made from the field, figure-kind and method tables for the front ends and documents
// that cannot include C++: the Python stub's keyword arguments, the TypeScript field and method
// names, and the field tables of the README and the renderer's manual page. Templates name each
// text on a line of its own (@NAME@); documents hold theirs between two marker lines.

#include <span>
#include <string>
#include <string_view>

#include "stimulus/field_table.h"

namespace kestrin {

// Every field as a keyword argument of the Python stub, one line each, in the table's order.
std::string PythonFieldKeywords();

// The Python stub's type _Method, a Literal of every method's name.
std::string PythonMethodNames();

// The TypeScript type FieldName, the union of every field's name, with its comment.
std::string TypeScriptFieldName();

// The TypeScript type MethodName, the union of every method's name, with its comment.
std::string TypeScriptMethodName();

// The TypeScript interface MethodCells: each method's results cells by column and type.
std::string TypeScriptMethodCells();

// The rows of the README's field table, its header included.
std::string ReadmeFieldTable();

// The renderer's manual page's field table, a tbl table from .TS to .TE.
std::string ManualFieldTable();

// The template with each line that is "@NAME@" replaced by the text of that name; a name that is
// no text's throws std::runtime_error naming it.
std::string FilledTemplate(std::string_view text);

// The README's word for the panels a field draws on: test, comparison or both.
std::string_view PanelWord(FieldPanels panels);

// A document whose lines between two markers are made from the tables.
struct FieldDocument {
    std::string_view path;  // relative to the source folder
    std::string_view begin;
    std::string_view end;
    std::string (*generate)();
};

std::span<const FieldDocument> FieldDocuments();

// The text between the document's markers, or std::runtime_error naming the path when a marker
// is missing or out of order.
std::string_view TextBetweenMarkers(const FieldDocument& document, std::string_view text);

// The document's text with what stands between its markers replaced by its generated text.
std::string WithGeneratedText(const FieldDocument& document, std::string_view text);

}  // namespace kestrin
