#pragma once

// The error of a command line that forms no request, shared by the programs' argument readers;
// each program turns it into its usage message and exit code. A program that speaks more than
// one language builds the error from a pattern and its parts, so that it can say the same in the
// user's language.

#include <stdexcept>
#include <string>
#include <vector>

#include "stimulus/message_pattern.h"

namespace kestrin {

// A command line that forms no request; what() names the argument at fault and why, in
// English, without the program's name.
class EUsageError : public std::runtime_error {
  public:
    explicit EUsageError(const std::string& message);
    // what() is the pattern filled with the parts ("%1 needs a value", {"--seed"}).
    EUsageError(std::string pattern, std::vector<std::string> parts);

    const std::string& Pattern() const { return pattern_; }
    const std::vector<std::string>& Parts() const { return parts_; }

  private:
    std::string pattern_;
    std::vector<std::string> parts_;
};

}  // namespace kestrin
