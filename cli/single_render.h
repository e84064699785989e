#pragma once

// The single mode: one panel of one stimulus to a file or to standard output.

#include <ostream>

#include "cli/render_arguments.h"

namespace kestrin {

// Draws as the window does and writes the chosen panel to command.outputPath, or to outputFd
// for "-" (refused when outputFd is a terminal). A BMP is byte for byte the window's save; a
// name ending in .png, or --format png, writes a PNG. Returns the exit code, having reported
// any failure on errors.
int RenderSingle(const RenderCommand& command, int outputFd, std::ostream& errors);

}  // namespace kestrin
