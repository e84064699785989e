#pragma once

// The answer axis of the summary plot: a range that starts and ends on a tick and ticks a whole
// step apart, 1, 2 or 5 times a power of ten, so that every label is a distinct whole number
// that says its tick's value exactly, whatever the answers (all equal ones included).

namespace kestrin {

struct AnswerTicks {
    double low = 0;
    double high = 0;
    double step = 1;
    int count = 2;  // low, low + step, ..., high
};

// Ticks around the answers from low to high (both finite, low <= high): at least a span of 10
// and a margin on either side, never below 0, since answers are never negative.
AnswerTicks AnswerAxisTicks(double low, double high);

// The same for values of either sign (the illusion in percent): no floor at 0.
AnswerTicks SignedAxisTicks(double low, double high);

}  // namespace kestrin
