// Writes the field table and the figure kinds' table as a JavaScript module for the window page:
// each field's name, control, label, unit caption, default and kind of control, and each kind's
// number and caption. scripts/build-web.sh runs it and the page is built from what it writes, so
// that the page holds only the places of its controls (web/page/layout.mjs).

#include <cstdio>
#include <string>
#include <string_view>

#include "stimulus/field_table.h"
#include "stimulus/figure_kinds.h"

namespace {

// A JSON string, which a module reads as a string literal.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string_view ReadingWord(kestrin::FieldControl reading) {
    switch (reading) {
        case kestrin::FieldControl::EditBox:
            return "EditBox";
        case kestrin::FieldControl::SpinBox:
            return "SpinBox";
        case kestrin::FieldControl::RadioGroup:
            return "RadioGroup";
    }
    return "";
}

}  // namespace

int main() {
    std::string module =
        "// Made by web/page/tables/page_tables.cpp from the engine's field and figure-kind "
        "tables.\n\n// Every field in the table's order.\nexport const FIELDS = [\n";
    for (const kestrin::FieldSpec& spec : kestrin::kFieldSpecs) {
        module += "    { name: " + Quoted(spec.name) + ", control: " + Quoted(spec.control) +
                  ", label: " + Quoted(spec.label) +
                  ", unit: " + Quoted(kestrin::UnitCaption(spec.unit)) +
                  ", defaultValue: " + std::to_string(spec.defaultValue) +
                  ", reading: " + Quoted(ReadingWord(spec.reading)) + " },\n";
    }
    module +=
        "];\n\n// Every figure kind in the order of their numbers, the radio items' order.\n"
        "export const FIGURE_KINDS = [\n";
    for (const kestrin::FigureKindSpec& spec : kestrin::kFigureKindSpecs) {
        module += "    { kind: " + std::to_string(spec.kind) +
                  ", caption: " + Quoted(spec.caption) + " },\n";
    }
    module += "];\n";
    return std::fputs(module.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
