#include "save/descriptor_output.h"

namespace kestrin {

void WriteToDescriptor(int fd, FileParts parts, const ChunkWriter& writeChunk) {
    for (const std::span<const std::uint8_t> part : parts) {
        if (!writeChunk(fd, part)) {
            throw EWriteError();
        }
    }
}

}  // namespace kestrin
