#include "save/save_failure_text.h"

#include <cstring>

#include "save/file_save.h"

namespace kestrin {

std::string WithSystemReason(std::string_view message, int errorNumber) {
    std::string text(message);
    if (errorNumber != 0) {
        text += ": ";
        text += std::strerror(errorNumber);
    }
    return text;
}

std::string SaveFailureMessage(const std::string& path, const std::exception& error) {
    if (dynamic_cast<const EWriteError*>(&error) != nullptr) {
        return path + ": " + error.what();
    }
    return error.what();
}

}  // namespace kestrin
