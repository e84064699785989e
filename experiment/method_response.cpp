/*
 * Wraps a parsed magnitude answer as a response with no method cells.
 */
#include "experiment/method_response.h"

namespace kestrin {

Response MagnitudeResponse(const Answer& answer) {
    return {answer.text, answer.value, {}};
}

}  // namespace kestrin
