/*
 * Removes a set folder's earlier manifest before a run. It spares the manifest when that is the
 * same file as the run's plan, and after a removal it syncs the folder so the unlink is durable.
 */
#include "cli/old_manifest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli/set_folder.h"
#include "cli/write_failure.h"

namespace kestrin {
namespace {

// Two paths are one file when both can be stat'ed and share device and inode; a path that cannot
// be stat'ed never matches.
bool SameFile(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

void RemoveOldManifest(const RenderCommand& command, const std::string& manifestPath) {
    if (!command.planPath.empty() && SameFile(command.planPath, manifestPath)) {
        return;
    }
    // A manifest that is already absent (ENOENT) is not an error; there is then nothing to sync.
    if (::unlink(manifestPath.c_str()) == 0) {
        SyncSetFolder(command.setFolder);
    } else if (errno != ENOENT) {
        ThrowWriteFailure("the old manifest '" + manifestPath + "' cannot be removed");
    }
}

}  // namespace kestrin
