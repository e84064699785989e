#pragma once

// The threads that write a set's stimuli: each takes the next stimulus, no further ahead of the
// oldest unfinished one than a few per thread, and the finished rows reach the manifest's scratch
// file and the warnings reach the user in set order, so the output is the same for any number of
// threads. The first failure stops every thread at its next stimulus.

#include <ostream>
#include <string>

#include "cli/manifest_scratch.h"
#include "cli/render_arguments.h"
#include "cli/set_plan.h"

namespace kestrin {

// The first failure of a run and the exit code it stands for.
struct SetFailure {
    std::string message;
    int exitCode;
};

// Writes every stimulus of set on --jobs threads (one per processor when not given, never more
// than the set has stimuli), appending their rows to manifest. With showProgress, a progress bar
// is drawn on errors meanwhile. Throws SetFailure for the first failure, once every thread ended.
void WriteSetStimuli(const RenderCommand& command, const StimulusSet& set, const SetFiles& files,
                     ManifestScratch& manifest, bool showProgress, std::ostream& errors);

}  // namespace kestrin
