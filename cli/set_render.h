#pragma once

// The set mode: many stimuli into one folder, with a manifest.
//
// Everything that could stop the run (a value, the plan, a name) is checked before the first
// file is written. A manifest left by an earlier run is removed first; every image is saved
// whole or not at all (through a temporary and a rename) without a sync of its own; once all
// are written, one sync puts them on the disk, and only then is the manifest saved. So a run
// cut short leaves complete files and no manifest, never one that lists a missing or different
// file. The images are rendered by several threads, the manifest's rows kept in set order, and
// the output is the same for any number of threads.

#include <ostream>

#include "render_arguments.h"

namespace kestrin {

// Returns the exit code, having reported any failure on errors. With showProgress, a progress
// bar is drawn on errors as well.
int RenderSet(const RenderCommand& command, std::ostream& errors, bool showProgress);

}  // namespace kestrin
