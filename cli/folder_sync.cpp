#include "folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kestrin {
namespace {

bool SyncOpenFolder(const std::string& folder, bool wholeFileSystem) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // syncfs writes out the files saved without a sync of their own, all in one go.
    const bool synced = (!wholeFileSystem || ::syncfs(fd) == 0) && ::fsync(fd) == 0;
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return synced;
}

}  // namespace

bool SyncSetFolder(const std::string& folder) {
    return SyncOpenFolder(folder, true);
}

bool SyncSetFolderNames(const std::string& folder) {
    return SyncOpenFolder(folder, false);
}

}  // namespace kestrin
