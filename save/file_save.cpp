#include "save/file_save.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "save/replacement_file.h"

namespace kestrin {

// errno is taken first, before building the text can change it.
EFCreateError::EFCreateError(const std::string& path) : EFCreateError(path, errno) {}

EFCreateError::EFCreateError(const std::string& path, int errorNumber)
    : std::runtime_error("ファイル " + path + " を作成できません"),
      path_(path),
      errorNumber_(errorNumber) {}

EWriteError::EWriteError() : EWriteError(errno) {}

EWriteError::EWriteError(int errorNumber)
    : std::runtime_error("ストリームへの書き込みエラー"), errorNumber_(errorNumber) {}

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR) {
                return false;
            }
            continue;
        }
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

// A descriptor closed when the holder goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, reporting the result (a file system may report a late write error here).
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

// Everything up to and including the last "/" (empty for a bare name), and the rest.
std::pair<std::string, std::string> SplitFolder(const std::string& path) {
    const std::size_t cut = path.find_last_of('/') + 1;  // 0 when there is no "/"
    return {path.substr(0, cut), path.substr(cut)};
}

bool InProcFileSystem(const std::string& folder) {
    struct statfs fileSystem {};
    return ::statfs(folder.empty() ? "." : folder.c_str(), &fileSystem) == 0 &&
           fileSystem.f_type == PROC_SUPER_MAGIC;
}

struct FollowedPath {
    std::string path;       // empty when the links loop
    bool namesADescriptor;  // a link of /proc/…/fd on the way: the path means an open file
};

// The name that path stands for once every link on its last component is followed; a dangling
// link names the file it would create.
FollowedPath FollowLinks(std::string path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return {path, false};
        }
        const auto [folder, name] = SplitFolder(path);
        if (InProcFileSystem(folder)) {
            return {path, true};
        }
        std::vector<char> target(static_cast<std::size_t>(st.st_size) + 256);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return {path, false};
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : folder + next;
    }
    return {{}, false};
}

// Opens what path finally names for writing, changing nothing in it. A FIFO without a reader
// fails with ENXIO unless waitForReader. The descriptor is blocking.
int OpenExisting(const std::string& path, bool waitForReader) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO && waitForReader) {
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

// Writes over what the descriptor opens. A regular file is cut to nothing first, so a failure
// or a kill part-way leaves it cut short.
void WriteInPlace(Descriptor& file, const struct stat& existing, const std::string& typedPath,
                  FileParts parts, const SaveOptions& options, const ChunkWriter& writeChunk) {
    const bool regular = S_ISREG(existing.st_mode);
    if (regular && ::ftruncate(file.Get(), 0) != 0) {
        throw EFCreateError(typedPath);
    }
    const bool written = WriteParts(file.Get(), parts, writeChunk) &&
                         (!regular || !options.syncToDisk || ::fsync(file.Get()) == 0);
    if (!file.Close() || !written) {
        throw EWriteError();
    }
}

bool IsMountPoint(int fd) {
    struct statx info {};
    return ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &info) == 0 &&
           (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// Gives the new version the former file's owner and group (unless they are already its own)
// and its permission bits, before any byte is written. False when the owner or group cannot be
// given, as for a saver who is not root and not in the file's group.
bool TakeOver(int fd, const struct stat& existing) {
    struct stat fresh {};
    if (::fstat(fd, &fresh) != 0) {
        return false;
    }
    if ((fresh.st_uid != existing.st_uid || fresh.st_gid != existing.st_gid) &&
        ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        return false;
    }
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// Syncs the folder's entries; through the file's own file system when the folder cannot be
// read, as a folder with write and search permission only.
bool SyncEntries(int folderFd, bool folderReadable, int fileFd) {
    return folderReadable ? ::fsync(folderFd) == 0 : ::syncfs(fileFd) == 0;
}

enum class Outcome { kSaved, kInPlace };

// Makes the new version beside the target and gives it the target's name. existing is the
// target's status, or null for a free name. kInPlace when the target should rather be written
// in place (nothing has been changed then). A free name taken meanwhile, as by another save at
// the same moment, is replaced: the last save wins.
Outcome SaveBeside(const std::string& target, const std::string& typedPath,
                   const struct stat* existing, FileParts parts, const SaveOptions& options,
                   const ChunkWriter& writeChunk) {
    const auto [folder, name] = SplitFolder(target);
    if (name.empty()) {
        throw EFCreateError(typedPath);
    }
    const char* const folderPath = folder.empty() ? "." : folder.c_str();
    bool folderReadable = true;
    int folderFd = ::open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 && errno == EACCES) {
        folderReadable = false;
        folderFd = ::open(folderPath, O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    const Descriptor folderDescriptor(folderFd);
    if (folderFd < 0) {
        throw EFCreateError(typedPath);
    }
    // A replacement starts readable and writable by its owner only, until it is the former
    // file's; a new file gets the permissions of any newly created file.
    ReplacementFile replacement(folderFd, existing != nullptr ? 0600 : 0666);
    const int fd = replacement.Descriptor();
    if (fd < 0) {
        if (existing != nullptr &&
            (replacement.Error() == EACCES || replacement.Error() == EPERM)) {
            return Outcome::kInPlace;  // the folder takes no new file but the file may be written
        }
        throw EFCreateError(typedPath);
    }
    if (existing != nullptr && !TakeOver(fd, *existing)) {
        return Outcome::kInPlace;
    }
    // A duplicate is closed to let the file system report late write errors (as NFS does on
    // close) while the file is still unnamed, as the name is given through the open descriptor.
    const bool written = WriteParts(fd, parts, writeChunk) &&
                         (!options.syncToDisk || ::fsync(fd) == 0) && ::close(::dup(fd)) == 0;
    if (!written) {
        throw EWriteError();
    }
    const bool named = existing == nullptr ? replacement.LinkAsNew(name) ||
                                                 (errno == EEXIST && replacement.Replace(name))
                                           : replacement.Replace(name);
    if (!named) {
        throw EFCreateError(typedPath);
    }
    if (options.syncToDisk && !SyncEntries(folderFd, folderReadable, fd)) {
        throw EWriteError();
    }
    return Outcome::kSaved;
}

void SaveExisting(Descriptor& file, const std::string& path, FileParts parts,
                  const SaveOptions& options, const ChunkWriter& writeChunk) {
    struct stat existing {};
    if (::fstat(file.Get(), &existing) != 0) {
        throw EFCreateError(path);
    }
    if (!S_ISREG(existing.st_mode)) {
        WriteInPlace(file, existing, path, parts, options, writeChunk);
        return;
    }
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        throw EFCreateError(path);  // read-only, even for root
    }
    // Only the very file that the path opened may be replaced: a name reached through an open
    // descriptor (/dev/stdout) is the descriptor's business, and a name changed meanwhile
    // belongs to someone else.
    const FollowedPath followed = FollowLinks(path);
    struct stat named {};
    const bool sameFile = !followed.path.empty() && !followed.namesADescriptor &&
                          ::stat(followed.path.c_str(), &named) == 0 &&
                          named.st_dev == existing.st_dev && named.st_ino == existing.st_ino;
    // Other names of the file (hard links) and a mount point cannot follow a new version.
    const bool linked = existing.st_nlink > 1;
    const bool replaceable =
        sameFile && (!linked || options.replaceLinkedFile) && !IsMountPoint(file.Get());
    if (replaceable &&
        SaveBeside(followed.path, path, &existing, parts, options, writeChunk) == Outcome::kSaved) {
        return;
    }
    if (linked && options.replaceLinkedFile) {
        throw EFCreateError(path);
    }
    WriteInPlace(file, existing, path, parts, options, writeChunk);
}

}  // namespace

void SaveFile(const std::string& path, FileParts parts, const SaveOptions& options,
              const ChunkWriter& writeChunk) {
    if (path.empty()) {
        throw EFCreateError(path);
    }
    Descriptor file(OpenExisting(path, options.waitForReader));
    if (file.Get() >= 0) {
        SaveExisting(file, path, parts, options, writeChunk);
        return;
    }
    const FollowedPath followed = errno == ENOENT ? FollowLinks(path) : FollowedPath{};
    if (followed.path.empty() ||
        SaveBeside(followed.path, path, nullptr, parts, options, writeChunk) != Outcome::kSaved) {
        throw EFCreateError(path);
    }
}

void SyncFolder(const std::string& folder) {
    Descriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::syncfs(fd.Get()) != 0 || !fd.Close()) {
        throw EWriteError();
    }
}

bool WriteParts(int fd, FileParts parts, const ChunkWriter& writeChunk) {
    for (const std::span<const std::uint8_t> part : parts) {
        if (!writeChunk(fd, part)) {
            return false;
        }
    }
    return true;
}

}  // namespace kestrin
