#pragma once

// What kestrin-render tells its user: the exit codes and the one form of its error messages.

#include <ostream>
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

}  // namespace kestrin
