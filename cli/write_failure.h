#pragma once

// The failure of a write during a set's run: its message ends with the system's reason, so the
// places that catch it report it as it is rather than wrapping it again.

#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "save/save_failure_text.h"

namespace kestrin {

class EWriteFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws message with the reason errno holds now.
[[noreturn]] inline void ThrowWriteFailure(std::string_view message) {
    throw EWriteFailure(WithSystemReason(message, errno));
}

}  // namespace kestrin
