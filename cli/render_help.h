#pragma once

// The texts of kestrin-render --help and --version.

#include <string>

namespace kestrin {

// Usage, options, every field with its window label, default, unit and meaning, the value
// syntax, the names and manifest of a set, and the exit codes.
std::string HelpText();

// "kestrin-render (Kestrin6) VERSION", the version the project is built as.
std::string VersionText();

}  // namespace kestrin
