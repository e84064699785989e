#pragma once

// The save of a panel: its BMP bytes through the project's one file save, or to a descriptor
// that is already open.

#include <string>

#include "raster/raster.h"
#include "save/file_save.h"

namespace kestrin {

// Saves the raster as a 24-bit BMP at path, taken exactly as given (relative to the working
// directory), as three writes: the file header, the info header and the pixels.
void SaveStimulusFile(const std::string& path, const Raster& raster,
                      const ChunkWriter& writeChunk = WriteAllBytes,
                      const SaveOptions& options = {});

}  // namespace kestrin
