#pragma once

// The one save of the project: any bytes, given as parts, to a path taken exactly as typed. The
// BMP save, the PNG save and a set's manifest all go through it, so the promises about
// interrupted, failed and concurrent saves are kept in one place.

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace kestrin {

// The file cannot be created; what() names the path exactly as given.
class EFCreateError : public std::runtime_error {
  public:
    explicit EFCreateError(const std::string& path);
};

// A write did not complete.
class EWriteError : public std::runtime_error {
  public:
    EWriteError();
};

// Writes all of bytes to the open descriptor, or returns false.
using ChunkWriter = std::function<bool(int fd, std::span<const std::uint8_t> bytes)>;

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes);

// The parts of one file, written one after the other, each by one call of the chunk writer.
using FileParts = std::span<const std::span<const std::uint8_t>>;

struct SaveOptions {
    // Flush the file to the disk before reporting success. A set of files turns this off and
    // syncs once at the end.
    bool syncToDisk = true;
};

// Saves parts at path. A regular file is replaced in one step through a temporary file beside
// it, so that a failure keeps the target's former content (or leaves it absent); a link is
// followed and stays a link; a replaced file keeps its permission bits. An existing target that
// is no regular file (a device, a pipe) is written in place. An existing file without any write
// bit counts as read-only. Throws EFCreateError or EWriteError.
void SaveFile(const std::string& path, FileParts parts, const SaveOptions& options = {},
              const ChunkWriter& writeChunk = WriteAllBytes);

}  // namespace kestrin
