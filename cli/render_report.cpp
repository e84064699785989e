#include "render_report.h"

#include <cstring>

namespace kestrin {

std::string WithSystemReason(std::string_view message, int errorNumber) {
    std::string text(message);
    if (errorNumber != 0) {
        text += ": ";
        text += std::strerror(errorNumber);
    }
    return text;
}

}  // namespace kestrin
