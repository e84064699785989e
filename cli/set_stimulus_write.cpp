#include "cli/set_stimulus_write.h"

#include <array>
#include <cerrno>
#include <span>
#include <vector>

#include "cli/set_manifest.h"
#include "cli/write_failure.h"
#include "export/sha256.h"
#include "save/file_save.h"
#include "save/save_failure_text.h"

namespace kestrin {

FinishedRow WriteSetStimulus(StimulusRenderer& renderer, const RenderCommand& command,
                             const StimulusSet& set, const SetFiles& files, std::uint64_t index) {
    const SetStimulus stimulus = set.At(index);
    const TStimulusParams drawn = DrawnParams(stimulus.fields);
    const SetFile file = files.File(index, stimulus, drawn);
    const std::vector<std::uint8_t> image =
        renderer.Render(stimulus.fields, file.comparison, file.format);
    const std::string digest = Sha256Hex(image);
    FinishedRow finished;
    if (stimulus.planRow != nullptr && !stimulus.planRow->sha256.empty() &&
        stimulus.planRow->sha256 != digest) {
        finished.warning = command.setFolder + "/" + file.name +
                           ": comes out other than the sha256 " + stimulus.planRow->sha256 +
                           " its plan gives (" + set.Where(index) + ")";
        if (command.strict) {
            throw EDigestDiffers(finished.warning);
        }
    }
    const std::string path = command.setFolder + "/" + file.name;
    const std::array<std::span<const std::uint8_t>, 1> parts{image};
    errno = 0;
    try {
        SaveFile(path, parts, SaveOptions{.syncToDisk = false, .replaceLinkedFile = true});
    } catch (const std::runtime_error& error) {
        ThrowWriteFailure(SaveFailureMessage(path, error));
    }
    finished.row = ManifestRow(ManifestEntry{file.name, drawn, digest, file.format, file.comparison,
                                             file.pixelsPerDegree});
    return finished;
}

}  // namespace kestrin
