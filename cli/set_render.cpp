#include "cli/set_render.h"

#include <cerrno>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/manifest_scratch.h"
#include "cli/old_manifest.h"
#include "cli/render_report.h"
#include "cli/set_folder.h"
#include "cli/set_manifest.h"
#include "cli/set_plan.h"
#include "cli/set_workers.h"
#include "cli/write_failure.h"
#include "save/save_failure_text.h"

namespace kestrin {
namespace {

void WriteSet(const RenderCommand& command, const StimulusSet& set, const SetFiles& files,
              bool showProgress, std::ostream& errors) {
    const std::string manifestPath = command.setFolder + "/" + std::string(kManifestName);
    MakeSetFolder(command.setFolder);
    const SetFolderLock lock(command.setFolder, true);
    RemoveOldManifest(command, manifestPath);
    ManifestScratch manifest;
    manifest.Append(ManifestHeader(files.WithDegrees()));
    WriteSetStimuli(command, set, files, manifest, showProgress, errors);
    SyncSetFolder(command.setFolder);
    errno = 0;
    try {
        manifest.SaveAs(manifestPath);
    } catch (const EWriteFailure&) {
        throw;
    } catch (const std::runtime_error& error) {
        ThrowWriteFailure(SaveFailureMessage(manifestPath, error));
    }
}

}  // namespace

int RenderSet(const RenderCommand& command, std::ostream& errors, bool showProgress) {
    std::optional<StimulusSet> set;
    std::optional<SetFiles> files;
    const auto read = [&] {
        set.emplace(ReadSet(command));
        files.emplace(command, *set);
        CheckNames(*set, *files, command.setFolder, command.planPath);
        CheckDegrees(*set, *files);
    };
    if (const int refused = ReadSetReported(errors, read); refused != kExitSuccess) {
        return refused;
    }
    try {
        WriteSet(command, *set, *files, showProgress, errors);
    } catch (const SetFailure& failure) {
        ReportError(errors, failure.message);
        return failure.exitCode;
    } catch (const std::runtime_error& error) {
        ReportError(errors, error.what());
        return kExitWriteFailed;
    } catch (const std::bad_alloc&) {
        ReportError(errors, "the memory available ran out while writing the set");
        return kExitTooLarge;
    }
    return kExitSuccess;
}

}  // namespace kestrin
