#pragma once

// An earlier run's manifest in a set's folder, removed before a new run replaces any image: a
// manifest must never outlive the files it lists.

#include <string>

#include "cli/render_arguments.h"

namespace kestrin {

// Removes the manifest at manifestPath, durably, unless it is the run's own plan: its rows are
// the files this run writes again, and a run cut short must leave the plan to run again from,
// so it stays until the new manifest replaces it. Throws EWriteFailure when it cannot go.
void RemoveOldManifest(const RenderCommand& command, const std::string& manifestPath);

}  // namespace kestrin
