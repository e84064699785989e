#pragma once

// The new version of a file, made in the file's folder and given the file's name only once it
// is complete. Where the file system offers O_TMPFILE it has no name until then, so a kill
// leaves nothing behind; it is named through /proc/self/fd, or directly by a saver with
// CAP_DAC_READ_SEARCH. Elsewhere it is created under a short name of fixed length, ".kestrin-"
// and 16 hex digits and ".tmp", whatever the length of the file's own name, which a kill leaves
// behind (SIGINT, SIGTERM and SIGHUP remove it once RemoveTemporariesOnInterrupt has been
// called). Destroying a replacement that never got the name discards it.

#include <sys/types.h>

#include <optional>
#include <string>

#include "save/interrupt_cleanup.h"

namespace kestrin {

class ReplacementFile {
  public:
    // A new empty file in the folder open as folderFd, created with mode (less the umask). On
    // failure Descriptor() is -1 and Error() holds the errno.
    ReplacementFile(int folderFd, mode_t mode);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int Descriptor() const { return fd_; }
    int Error() const { return error_; }

    // Gives the file the name in the folder if no file has it yet. False with errno set (EEXIST
    // when the name was taken meanwhile).
    bool LinkAsNew(const std::string& name);
    // Gives the file the name in the folder, replacing whatever file has it, in one step. False
    // with errno set; then the name is as it was.
    bool Replace(const std::string& name);

  private:
    int folderFd_;
    int fd_ = -1;
    int error_ = 0;
    std::string shortName_;                      // empty while the file is unnamed
    bool named_ = false;                         // the file has its final name
    std::optional<RemovalOnInterrupt> removal_;  // of the short name, while it is the file's
};

}  // namespace kestrin
