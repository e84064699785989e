/*
 * Checks a set folder against its manifest without writing. VerifySet reads the manifest in the
 * folder as a plan. While the folder lock is held, it takes each stimulus in index order and asks
 * Difference about its file. Difference reads the file, compares its sha256 with the row's, and
 * then draws the row again and compares bytes. Each difference is reported with its manifest line,
 * and a count of differing files follows. The exit code tells a clean set from a differing one, an
 * unreadable manifest, a busy folder or a run that could not draw.
 */
#include "cli/set_verify.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/output_names.h"
#include "cli/render_report.h"
#include "cli/set_folder.h"
#include "cli/set_plan.h"
#include "export/sha256.h"
#include "export/stimulus_plan.h"
#include "render/render_job.h"

namespace kestrin {
namespace {

// Why the file of one row differs from it, or nothing.
std::optional<std::string> Difference(StimulusRenderer& renderer, const SetStimulus& stimulus,
                                      const SetFile& file, const std::string& path) {
    // A missing or unreadable file is not fatal: the EPlanError message from ReadPlanText becomes
    // this file's difference, and the loop goes on to the next file.
    std::string bytes;
    try {
        bytes = ReadPlanText(path);
    } catch (const EPlanError& error) {
        return error.what();
    }
    const std::string& recorded = stimulus.planRow->sha256;
    // An empty digest in the manifest counts as a difference, never as a match.
    if (recorded.empty()) {
        return path + ": the manifest gives no sha256";
    }
    // The hash check comes before the render, so a file with a wrong digest is reported without
    // drawing it.
    if (Sha256Hex(std::string_view(bytes)) != recorded) {
        return path + ": not the file of sha256 " + recorded;
    }
    // Drawing again catches a file whose bytes match an edited sha256. The file must equal what
    // the row's fields, panel and format draw now.
    const std::vector<std::uint8_t> drawn =
        renderer.Render(stimulus.fields, file.comparison, file.format);
    if (std::string_view(reinterpret_cast<const char*>(drawn.data()), drawn.size()) != bytes) {
        return path + ": has its sha256 but is not what its row draws";
    }
    return std::nullopt;
}

}  // namespace

int VerifySet(const RenderCommand& command, std::ostream& out, std::ostream& errors) {
    RenderCommand asPlan = command;
    // The command is copied so that the caller's planPath is left as it was; only the copy points
    // at the manifest inside the folder.
    asPlan.planPath = command.setFolder + "/" + std::string(kManifestName);
    std::optional<StimulusSet> set;
    std::optional<SetFiles> files;
    // ReadSetReported runs this lambda and turns a failure into a report and an exit code. files
    // is built only once set holds a value.
    const auto read = [&] {
        set.emplace(ReadSet(asPlan));
        files.emplace(asPlan, *set);
    };
    if (const int refused = ReadSetReported(errors, read); refused != kExitSuccess) {
        return refused;
    }
    std::uint64_t differing = 0;
    try {
        // The lock covers the whole loop; an EFolderBusy from it gives kExitWriteFailed.
        const SetFolderLock lock(command.setFolder, false);
        StimulusRenderer renderer;
        for (std::uint64_t i = 0; i < set->Size(); ++i) {
            const SetStimulus stimulus = set->At(i);
            const SetFile file = files->File(i, stimulus, DrawnParams(stimulus.fields));
            if (const std::optional<std::string> difference =
                    Difference(renderer, stimulus, file, command.setFolder + "/" + file.name)) {
                // Where gives the manifest name and the row's line, so each report points at the
                // row to look at.
                ReportError(errors, *difference + " (" + set->Where(i) + ")");
                ++differing;
            }
        }
    } catch (const EFolderBusy& error) {
        ReportError(errors, error.what());
        return kExitWriteFailed;
    } catch (const std::bad_alloc&) {
        ReportError(errors, "the memory available ran out while checking the set");
        return kExitTooLarge;
    } catch (const std::runtime_error& error) {  // the folder, a field the drawing refuses
        ReportError(errors, error.what());
        return kExitNotDrawn;
    }
    // The summary is printed even when files differ; only the return value tells the two cases
    // apart.
    out << command.setFolder << ": " << set->Size() << " files, " << differing << " differing from "
        << kManifestName << '\n'
        << std::flush;
    return differing == 0 ? kExitSuccess : kExitDiffers;
}

}  // namespace kestrin
