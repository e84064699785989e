#pragma once

// The texts of a failed save: a message with the system's reason, and a failed save of a path
// named so that the path appears once.

#include <exception>
#include <string>
#include <string_view>

namespace kestrin {

// A failed write's message followed by the system's reason, when there is one.
std::string WithSystemReason(std::string_view message, int errorNumber);

// A failed save of path, named: the save's own message when it names the path already (a file
// that cannot be created), else "path: " before it (a write that did not complete).
std::string SaveFailureMessage(const std::string& path, const std::exception& error);

}  // namespace kestrin
