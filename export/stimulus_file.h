#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "raster.h"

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

// Saves the raster as a 24-bit BMP at path, taken exactly as given (relative to the working
// directory). The file header, the info header and the pixels are three writes. A regular file
// is replaced in one step through a temporary file beside it, so that after any failure the
// target keeps its former content (or stays absent); a link is followed and stays a link; a
// replaced file keeps its permission bits. An existing target that is no regular file (a device,
// a pipe) is written in place. An existing file without any write bit counts as read-only.
void SaveStimulusFile(const std::string& path, const Raster& raster,
                      const ChunkWriter& writeChunk = WriteAllBytes);

}  // namespace kestrin
