#pragma once

// One stimulus of a set written: drawn, its digest held to its plan's, saved into the set's
// folder (whole or not at all, without a sync of its own) and its manifest row made.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "cli/render_arguments.h"
#include "cli/set_plan.h"
#include "render/render_job.h"

namespace kestrin {

// A file that came out other than the plan's sha256 says, under --strict: the run stops.
class EDigestDiffers : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One finished stimulus: its manifest row, and a warning to show in set order.
struct FinishedRow {
    std::string row;
    std::string warning;
};

// Writes the stimulus at index. A digest other than the plan's is the row's warning, or
// EDigestDiffers with --strict; a save that fails throws EWriteFailure naming the file.
FinishedRow WriteSetStimulus(StimulusRenderer& renderer, const RenderCommand& command,
                             const StimulusSet& set, const SetFiles& files, std::uint64_t index);

}  // namespace kestrin
