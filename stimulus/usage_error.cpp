#include "stimulus/usage_error.h"

#include <utility>

namespace kestrin {

EUsageError::EUsageError(const std::string& message) : std::runtime_error(message) {}

EUsageError::EUsageError(std::string pattern, std::vector<std::string> parts)
    : std::runtime_error(FillPattern(pattern, parts)),
      pattern_(std::move(pattern)),
      parts_(std::move(parts)) {}

}  // namespace kestrin
