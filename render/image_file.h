#pragma once

// The save of a panel as an image file in a chosen format, as kestrin-render -o and the Python
// module's save write it.

#include <string>

#include "export/image_format.h"
#include "raster/raster.h"
#include "save/file_save.h"

namespace kestrin {

// A BMP through the window's save, in its three writes; any other format through the same save
// of its encoded bytes. Each write goes through writeChunk. Throws what SaveFile throws.
void SaveImageFile(const std::string& path, const Raster& raster, ImageFormat format,
                   const SaveOptions& options, const ChunkWriter& writeChunk = WriteAllBytes);

}  // namespace kestrin
