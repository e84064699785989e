#include "render/image_file.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "export/stimulus_file.h"

namespace kestrin {

void SaveImageFile(const std::string& path, const Raster& raster, ImageFormat format,
                   const SaveOptions& options, const ChunkWriter& writeChunk) {
    if (format == ImageFormat::Bmp) {
        SaveStimulusFile(path, raster, writeChunk, options);
        return;
    }
    const std::vector<std::uint8_t> image = EncodeImage(raster, format);
    const std::array<std::span<const std::uint8_t>, 1> parts{image};
    SaveFile(path, parts, options, writeChunk);
}

}  // namespace kestrin
