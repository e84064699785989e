#pragma once

// What kestrin-render tells its user: the exit codes and the one form of its error messages.

#include <exception>
#include <ostream>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailed = 1;  // a file or folder could not be written
inline constexpr int kExitNotDrawn = 2;     // a value, plan or name that stops the drawing
inline constexpr int kExitTooLarge = 3;     // a set or plan too large for the machine's memory
inline constexpr int kExitDiffers = 4;      // --verify: a file differs from its manifest
inline constexpr int kExitUsage = 64;       // a command line that forms no request

inline constexpr std::string_view kProgramName = "kestrin-render";

// "kestrin-render: message" on a line of its own.
inline void ReportError(std::ostream& errors, std::string_view message) {
    errors << kProgramName << ": " << message << '\n' << std::flush;
}

// "kestrin-render: warning: message" on a line of its own.
inline void ReportWarning(std::ostream& errors, std::string_view message) {
    errors << kProgramName << ": warning: " << message << '\n' << std::flush;
}

// A failed write's message followed by the system's reason, when there is one.
std::string WithSystemReason(std::string_view message, int errorNumber);

// A failed save of path, named: the save's own message when it names the path already (a file
// that cannot be created), else "path: " before it (a write that did not complete).
std::string SaveFailureMessage(const std::string& path, const std::exception& error);

}  // namespace kestrin
