#pragma once

// The standard normal distribution's CDF and its inverse, for the psychometric fit and the
// simulated observers of its tests: the project's own, on std::erfc, so that every front end
// (the browser engine included) computes the same curve.

namespace kestrin {

// Phi(z), accurate in both tails (the upper tail through erfc, never as 1 - a small number).
double NormalCdf(double z);

// Phi^-1(p): -infinity at 0, +infinity at 1, NaN outside 0..1. A rational start refined by
// Halley's method on NormalCdf, to the last few bits of a double.
double NormalQuantile(double p);

}  // namespace kestrin
