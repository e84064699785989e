#pragma once

// kestrin-render as a function of its arguments and streams, so that the whole command runs in
// a test as it runs in a process.

#include <ostream>
#include <string>
#include <vector>

namespace kestrin {

struct RendererStreams {
    int imageFd;            // where -o - writes
    std::ostream& out;      // help and version
    std::ostream& errors;   // messages and progress
    bool errorsIsTerminal;  // progress is drawn only on a terminal
};

// Returns the exit code.
int RunRenderer(const std::vector<std::string>& args, const RendererStreams& streams);

}  // namespace kestrin
