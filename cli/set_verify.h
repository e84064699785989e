#pragma once

// --verify DIR: checks every file of a set against its manifest without writing anything. A
// file differs when it is missing or unreadable, when its bytes do not have the sha256 its row
// gives, or when they are not what the row's fields, format and panel draw.

#include <ostream>

#include "cli/render_arguments.h"

namespace kestrin {

// Reports each difference on errors and a count on out; returns kExitDiffers when any file
// differs, another exit code when the manifest cannot be read.
int VerifySet(const RenderCommand& command, std::ostream& out, std::ostream& errors);

}  // namespace kestrin
