#pragma once

// The error of a command line that forms no request, shared by the programs' argument readers;
// each program turns it into its usage message and exit code. A program that speaks more than
// one language builds the error from a pattern and its parts, so that it can say the same in the
// user's language.

#include <string>

#include "stimulus/message_pattern.h"

namespace kestrin {

// A command line that forms no request; what() names the argument at fault and why, in
// English, without the program's name.
class EUsageError : public ETranslatableError {
  public:
    // A message with nothing to translate.
    explicit EUsageError(const std::string& message) : ETranslatableError(message) {}
    // A pattern and its parts, which a program can say in its user's language.
    explicit EUsageError(const MessagePattern& message) : ETranslatableError(message) {}
};

}  // namespace kestrin
