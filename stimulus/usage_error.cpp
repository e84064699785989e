#include "stimulus/usage_error.h"

#include <utility>

namespace kestrin {

EUsageError::EUsageError(const std::string& message) : std::runtime_error(message) {}

EUsageError::EUsageError(std::string pattern, std::vector<std::string> parts)
    : std::runtime_error(FillPattern(pattern, parts)),
      pattern_(std::move(pattern)),
      parts_(std::move(parts)) {}

std::string FillPattern(std::string_view pattern, std::span<const std::string> parts) {
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                            pattern[i + 1] <= '9';
        const auto part = marker ? static_cast<std::size_t>(pattern[i + 1] - '1') : parts.size();
        if (part < parts.size()) {
            filled += parts[part];
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

}  // namespace kestrin
