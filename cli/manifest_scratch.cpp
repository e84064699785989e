#include "cli/manifest_scratch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "cli/write_failure.h"
#include "save/file_save.h"

namespace kestrin {
namespace {

// Parts of the manifest's scratch file start at multiples of this, which are page boundaries.
constexpr std::size_t kManifestPart = std::size_t{1} << 20;

// Writes a part of the mapped scratch file, then drops its pages: they are read again from
// the file if they are ever touched, so they need not stay in memory.
bool WriteAndRelease(int fd, std::span<const std::uint8_t> bytes) {
    const bool written = WriteAllBytes(fd, bytes);
    ::madvise(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), MADV_DONTNEED);
    return written;
}

}  // namespace

ManifestScratch::ManifestScratch() : file_(std::tmpfile()) {
    if (file_ == nullptr) {
        ThrowWriteFailure("no scratch file for the manifest in " P_tmpdir);
    }
}

ManifestScratch::~ManifestScratch() {
    std::fclose(file_);
}

void ManifestScratch::Append(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        ThrowWriteFailure("the manifest's scratch file in " P_tmpdir " cannot be written");
    }
}

void ManifestScratch::SaveAs(const std::string& path) {
    if (std::fflush(file_) != 0) {
        ThrowWriteFailure("the manifest's scratch file in " P_tmpdir " cannot be written");
    }
    const auto size = static_cast<std::size_t>(::lseek(fileno(file_), 0, SEEK_END));
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fileno(file_), 0);
    if (mapped == MAP_FAILED) {
        ThrowWriteFailure("the manifest's scratch file in " P_tmpdir " cannot be read");
    }
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(mapped), size);
    std::vector<std::span<const std::uint8_t>> parts;
    for (std::size_t offset = 0; offset < size; offset += kManifestPart) {
        parts.push_back(bytes.subspan(offset, std::min(kManifestPart, size - offset)));
    }
    try {
        SaveFile(path, parts, SaveOptions{.replaceLinkedFile = true}, WriteAndRelease);
    } catch (...) {
        ::munmap(mapped, size);
        throw;
    }
    ::munmap(mapped, size);
}

}  // namespace kestrin
