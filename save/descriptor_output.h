#pragma once

// Output to a descriptor that is already open, such as standard output: a pipe to the next
// program of a script, a terminal, or a file the shell opened.

#include "save/file_save.h"

namespace kestrin {

// Writes the parts in order to fd and leaves it open. A descriptor left in non-blocking mode by
// the caller is waited for with poll() whenever it is full. A reader that has gone raises
// SIGPIPE, which ends a program that keeps the default action, as Unix tools end. Throws
// EWriteError when a write does not complete.
void WriteToDescriptor(int fd, FileParts parts, const ChunkWriter& writeChunk = WriteAllBytes);

}  // namespace kestrin
