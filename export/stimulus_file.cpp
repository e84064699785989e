#include "stimulus_file.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "bmp_image.h"

namespace kestrin {

void SaveStimulusFile(const std::string& path, const Raster& raster,
                      const ChunkWriter& writeChunk) {
    const std::vector<std::uint8_t> image = EncodeBmp(raster);
    const std::span<const std::uint8_t> all(image);
    const std::array<std::span<const std::uint8_t>, 3> parts{
        all.first(kBmpFileHeaderSize), all.subspan(kBmpFileHeaderSize, kBmpInfoHeaderSize),
        all.subspan(kBmpHeadersSize)};
    SaveFile(path, parts, SaveOptions{}, writeChunk);
}

}  // namespace kestrin
