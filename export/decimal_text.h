#pragma once

// Decimal numbers read from text the same way on every build and in every locale: the nearest
// double, the point always '.', as std::from_chars reads them. Where the standard library has
// no floating-point from_chars (the web engine's libc++), the "C" locale's strtod stands in,
// held to the same texts.

#include <string_view>

namespace kestrin {

// value is the nearest double to the whole of text: an optional '-', digits with at most one
// point, an optional exponent (e or E, a sign, digits). False for any other text, and for one
// whose value is out of a double's range (an overflow, or an underflow to zero).
bool ReadDecimal(std::string_view text, double& value);

}  // namespace kestrin
