// Writes the Python stub's template with its line @PYTHON_METHOD_NAMES@ made from the method table:
//   kestrin6_stub_methods TEMPLATE OUTPUT
// so that the stub types a method's name as one of the table's (Literal["magnitude", ...]). The
// field table's lines are filled afterwards by kestrin_table_texts, which knows no methods.

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "experiment/method_table.h"

namespace {

constexpr std::string_view kMarker = "@PYTHON_METHOD_NAMES@";

std::string MethodLiteral() {
    std::string names;
    for (const kestrin::MethodSpec& spec : kestrin::kMethodSpecs) {
        names += (names.empty() ? "\"" : ", \"") + std::string(spec.name) + "\"";
    }
    return "_Method = Literal[" + names + "]\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrin6_stub_methods TEMPLATE OUTPUT\n");
        return 64;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kestrin6_stub_methods: %s: cannot be read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        if (line == kMarker) {
            text << MethodLiteral();
            found = true;
        } else {
            text << line << '\n';
        }
    }
    if (!found) {
        std::fprintf(stderr, "kestrin6_stub_methods: %s: no line %s\n", argv[1], kMarker.data());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "kestrin6_stub_methods: %s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
