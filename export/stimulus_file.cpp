#include "export/stimulus_file.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "export/bmp_image.h"

namespace kestrin {

namespace {

using BmpParts = std::array<std::span<const std::uint8_t>, 3>;

// The file header, the info header and the pixels of an encoded image.
BmpParts SplitBmp(const std::vector<std::uint8_t>& image) {
    const std::span<const std::uint8_t> all(image);
    return {all.first(kBmpFileHeaderSize), all.subspan(kBmpFileHeaderSize, kBmpInfoHeaderSize),
            all.subspan(kBmpHeadersSize)};
}

}  // namespace

void SaveStimulusFile(const std::string& path, const Raster& raster, const ChunkWriter& writeChunk,
                      const SaveOptions& options) {
    const std::vector<std::uint8_t> image = EncodeBmp(raster);
    SaveFile(path, SplitBmp(image), options, writeChunk);
}

}  // namespace kestrin
