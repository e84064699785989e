/*
 * Sends each part in turn through the chunk writer to fd, turning an incomplete write into
 * EWriteError.
 */
#include "save/descriptor_output.h"

namespace kestrin {

void WriteToDescriptor(int fd, FileParts parts, const ChunkWriter& writeChunk) {
    if (!WriteParts(fd, parts, writeChunk)) {
        // EWriteError reads errno as the failed write left it.
        throw EWriteError();
    }
}

}  // namespace kestrin
