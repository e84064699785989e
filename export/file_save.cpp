#include "file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>
#include <vector>

namespace kestrin {

EFCreateError::EFCreateError(const std::string& path)
    : std::runtime_error("ファイル " + path + " を作成できません") {}

EWriteError::EWriteError() : std::runtime_error("ストリームへの書き込みエラー") {}

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

namespace {

constexpr int kMaxLinkDepth = 40;

// Everything up to and including the last "/" (empty for a bare name), and the rest.
std::pair<std::string, std::string> SplitFolder(const std::string& path) {
    const std::size_t cut = path.find_last_of('/') + 1;  // 0 when there is no "/"
    return {path.substr(0, cut), path.substr(cut)};
}

// The file that path names once every link on its last component is followed; a dangling link
// names the file it would create. Empty when the links loop.
std::string FollowLinks(std::string path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::vector<char> target(static_cast<std::size_t>(st.st_size) + 256);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return path;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : SplitFolder(path).first + next;
    }
    return {};
}

// Writes the parts in order; false when one does not complete.
bool WriteParts(int fd, FileParts parts, const ChunkWriter& writeChunk) {
    for (const std::span<const std::uint8_t> part : parts) {
        if (!writeChunk(fd, part)) {
            return false;
        }
    }
    return true;
}

void WriteInPlace(const std::string& target, const std::string& typedPath, FileParts parts,
                  const ChunkWriter& writeChunk) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        throw EFCreateError(typedPath);
    }
    const bool written = WriteParts(fd, parts, writeChunk);
    ::close(fd);
    if (!written) {
        throw EWriteError();
    }
}

// A new file beside the target, with the permissions of any newly created file.
int CreateTemporary(const std::string& target, std::string& temporaryPath) {
    const auto [folder, name] = SplitFolder(target);
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = folder + "." + name + "." + std::to_string(entropy()) + ".tmp";
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void ReplaceRegularFile(const std::string& target, const std::string& typedPath,
                        const struct stat* existing, FileParts parts, const SaveOptions& options,
                        const ChunkWriter& writeChunk) {
    std::string temporaryPath;
    const int fd = CreateTemporary(target, temporaryPath);
    if (fd < 0) {
        if (existing != nullptr && (errno == EACCES || errno == EPERM)) {
            // The folder takes no new file but the file itself may be written: do as before.
            WriteInPlace(target, typedPath, parts, writeChunk);
            return;
        }
        throw EFCreateError(typedPath);
    }
    const bool written = WriteParts(fd, parts, writeChunk) &&
                         (existing == nullptr || ::fchmod(fd, existing->st_mode & 07777) == 0) &&
                         (!options.syncToDisk || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporaryPath.c_str());
        throw EWriteError();
    }
    if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        throw EFCreateError(typedPath);
    }
}

}  // namespace

void SaveFile(const std::string& path, FileParts parts, const SaveOptions& options,
              const ChunkWriter& writeChunk) {
    const std::string target = path.empty() ? std::string() : FollowLinks(path);
    if (target.empty()) {
        throw EFCreateError(path);
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            throw EFCreateError(path);
        }
        ReplaceRegularFile(target, path, nullptr, parts, options, writeChunk);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        throw EFCreateError(path);
    }
    if (!S_ISREG(st.st_mode)) {
        WriteInPlace(target, path, parts, writeChunk);
        return;
    }
    const bool readOnly =
        (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0;
    if (readOnly) {
        throw EFCreateError(path);
    }
    ReplaceRegularFile(target, path, &st, parts, options, writeChunk);
}

}  // namespace kestrin
