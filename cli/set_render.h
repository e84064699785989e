#pragma once

// The set mode: many stimuli into one folder, with a manifest.
//
// Everything that could stop the run (a value, the plan, a name, the set's size) is checked
// before the first file is written. The folder is locked for the run. A manifest left by an
// earlier run is removed first, unless it is the run's own plan, which stays until the new
// manifest replaces it; every image is saved whole or not at all (through a temporary and a
// rename) without a sync of its own, as a new file even where the name has other hard links;
// once all are written, one sync puts them on the disk, and only then is the manifest saved. So
// a run cut short leaves complete files and no manifest that lists a missing or different file,
// and never loses its plan. A file other than its plan's sha256 is reported in set order (an
// error with --strict). The images are rendered by several threads, the manifest's rows kept in
// set order, and the output is the same for any number of threads.

#include <ostream>

#include "cli/render_arguments.h"

namespace kestrin {

// Returns the exit code, having reported any failure on errors. With showProgress, a progress
// bar is drawn on errors as well.
int RenderSet(const RenderCommand& command, std::ostream& errors, bool showProgress);

}  // namespace kestrin
