#pragma once

// The one save of the project: any bytes, given as parts, to a path taken exactly as typed. The
// BMP save, the PNG save and a set's manifest all go through it, so the promises about
// interrupted, failed and concurrent saves are kept in one place.
//
// What the path finally opens decides how it is written:
// - A regular file, or a name that is free, gets a new version made beside it and given the name
//   in one step once complete: a failure or a kill leaves the former file (or no file), never a
//   part of the new one. The new version is unnamed until then where the file system offers
//   O_TMPFILE, so no kill, SIGKILL included, leaves it behind; elsewhere it has a short name of
//   fixed length that a kill can leave behind (SIGINT, SIGTERM and SIGHUP do not once the
//   program called RemoveTemporariesOnInterrupt). It has the replaced file's owner, group and
//   permission bits before its first byte; extended attributes and ACLs are not carried over.
// - Written in place, where a new version could not stand for it: a pipe, a FIFO, a device, a
//   descriptor named through /dev/stdout, /dev/fd/N or /proc/self/fd/N, a mount point, a file
//   with more than one link, a file whose owner or group the new version could not keep, a file
//   in a folder that takes no new file. In place, a failed write or a kill can leave the file cut
//   short: nothing can prevent that.

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace kestrin {

// The file cannot be created; what() names the path exactly as given. Path() and ErrorNumber()
// (errno when thrown, 0 for none) let a program word the message in its own language.
class EFCreateError : public std::runtime_error {
  public:
    explicit EFCreateError(const std::string& path);
    const std::string& Path() const { return path_; }
    int ErrorNumber() const { return errorNumber_; }

  private:
    EFCreateError(const std::string& path, int errorNumber);
    std::string path_;
    int errorNumber_;
};

// A write did not complete; ErrorNumber() is errno when thrown.
class EWriteError : public std::runtime_error {
  public:
    EWriteError();
    int ErrorNumber() const { return errorNumber_; }

  private:
    explicit EWriteError(int errorNumber);
    int errorNumber_;
};

// Writes all of bytes to the open descriptor, or returns false.
using ChunkWriter = std::function<bool(int fd, std::span<const std::uint8_t> bytes)>;

// Writes all of bytes; waits with poll() while a non-blocking descriptor is full.
bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes);

// The parts of one file, written one after the other, each by one call of the chunk writer.
using FileParts = std::span<const std::span<const std::uint8_t>>;

// Writes the parts in order to fd; false when one does not complete.
bool WriteParts(int fd, FileParts parts, const ChunkWriter& writeChunk);

struct SaveOptions {
    // Flush the file, and after the rename its folder, to the disk before reporting success. A
    // set of files turns this off and calls SyncFolder once at the end.
    bool syncToDisk = true;
    // A FIFO that no process reads: false fails at once with EFCreateError (the window must not
    // hang), true waits for a reader as Unix tools do.
    bool waitForReader = false;
    // A file with other names (hard links) gets a new version under this name too, leaving the
    // other names to the former file; where no new version can be made the save fails instead
    // of writing in place. A set's files are outputs, never shared with another copy.
    bool replaceLinkedFile = false;
};

// Saves parts at path. A link is followed and stays a link; an existing file without any write
// bit counts as read-only (errno EACCES). Throws EFCreateError (nothing was written) or
// EWriteError, with errno holding the system's reason.
void SaveFile(const std::string& path, FileParts parts, const SaveOptions& options = {},
              const ChunkWriter& writeChunk = WriteAllBytes);

// Makes every file saved in folder with syncToDisk off, and the names they were saved under,
// durable: syncs the whole file system holding the folder, so one call covers a set of any
// size. Throws EWriteError when the folder cannot be opened or the sync reports an error (as
// Linux does from 5.8 on for a write that failed since the files were saved).
void SyncFolder(const std::string& folder);

}  // namespace kestrin
