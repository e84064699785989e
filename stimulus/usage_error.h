#pragma once

// The error of a command line that forms no request, shared by the programs' argument readers;
// each program turns it into its usage message and exit code.

#include <stdexcept>

namespace kestrin {

// A command line that forms no request; what() names the argument at fault and why, without the
// program's name.
class EUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kestrin
