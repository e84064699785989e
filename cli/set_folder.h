#pragma once

// A set's folder while a run writes or checks it: made when missing and locked for the run, so
// that two runs never write one set at once, and synced when a run's files must be on the disk.
// The lock is the folder's own flock(), taken without waiting and let go by the system when the
// run ends however it ends.

#include <stdexcept>
#include <string>

namespace kestrin {

// The folder is locked by another run; what() names the folder.
class EFolderBusy : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SetFolderLock {
  public:
    // exclusive for a run that writes, shared for one that only reads. Throws EFolderBusy, or a
    // std::runtime_error with the system's reason when the folder cannot be opened.
    SetFolderLock(const std::string& folder, bool exclusive);
    ~SetFolderLock();
    SetFolderLock(const SetFolderLock&) = delete;
    SetFolderLock& operator=(const SetFolderLock&) = delete;

  private:
    int fd_;
};

// Makes the folder and any folder above it that is missing; throws std::runtime_error naming
// it, with the system's reason.
void MakeSetFolder(const std::string& folder);

// Puts the folder's entries on the disk: the images are saved without a sync of their own, and
// the manifest must never reach the disk before them. Throws EWriteFailure naming the folder.
void SyncSetFolder(const std::string& folder);

}  // namespace kestrin
