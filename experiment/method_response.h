#pragma once

// What a trial's response part hands the session when the observer confirms: the response cell,
// its value for the summary, and the cells of the method's own columns (method_table.h).

#include <string>
#include <vector>

#include "experiment/answer_text.h"

namespace kestrin {

struct Response {
    // The response cell: magnitude the answer as typed and normalised ("95.5"), adjustment the
    // final length ("103").
    std::string text;
    double value = 0;
    std::vector<std::string> methodCells{};  // the method's columns, in table order
};

// A magnitude estimate: the answer, no method cells.
Response MagnitudeResponse(const Answer& answer);

}  // namespace kestrin
