#include "cli/set_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cli/render_report.h"
#include "cli/write_failure.h"
#include "save/file_save.h"
#include "save/save_failure_text.h"

namespace kestrin {

SetFolderLock::SetFolderLock(const std::string& folder, bool exclusive)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) {
        throw std::runtime_error(
            WithSystemReason("the folder '" + folder + "' cannot be opened", errno));
    }
    // A file system without locks (some network ones) leaves the run unlocked rather than
    // stopped.
    if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd_);
        throw EFolderBusy("the folder '" + folder + "' is in use by another run of " +
                          std::string(kProgramName));
    }
}

SetFolderLock::~SetFolderLock() {
    ::close(fd_);
}

void MakeSetFolder(const std::string& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error(WithSystemReason("the folder '" + folder + "' cannot be created",
                                                  failed ? failed.value() : ENOTDIR));
    }
}

void SyncSetFolder(const std::string& folder) {
    errno = 0;
    try {
        SyncFolder(folder);
    } catch (const EWriteError&) {
        ThrowWriteFailure("the folder '" + folder + "' cannot be synced");
    }
}

}  // namespace kestrin
