// The save on the targets a plain write reaches: long names, pipes behind paths, FIFOs, devices,
// mount points, hard links and other owners, non-blocking descriptors.

#include "save/file_save.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "save/descriptor_output.h"
#include "tests/temp_folder.h"

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

constexpr int kChildSkipped = 77;

// A BMP-sized file in three parts, of bytes that differ from one offset to the next.
class FileSave : public ::testing::Test {
  protected:
    FileSave() : bytes_(480054) {
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            bytes_[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        }
        const std::span<const std::uint8_t> all(bytes_);
        parts_ = {all.first(14), all.subspan(14, 40), all.subspan(54)};
    }

    void Save(const std::string& path, const SaveOptions& options = {},
              const ChunkWriter& writer = WriteAllBytes) const {
        SaveFile(path, parts_, options, writer);
    }
    std::string Outcome(const std::string& path, const SaveOptions& options = {}) const {
        try {
            Save(path, options);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "saved";
    }

    // Runs check in a child process, for what a test process cannot do to itself (a mount
    // namespace, another user, a signal). The child's exit code: 0 passed, kChildSkipped, else
    // the step that failed; 128 and the signal's number when a signal ended it.
    static int InChild(const std::function<int()>& check) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(check());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    static ino_t Inode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    TempFolder folder_;
    std::vector<std::uint8_t> bytes_;
    std::array<std::span<const std::uint8_t>, 3> parts_;
};

// A path of exactly length bytes ending in a name of nameLength bytes, under folders made here
// with names of up to 200 bytes.
std::string LongPath(const TempFolder& folder, std::size_t length, std::size_t nameLength) {
    std::string path = folder.Path().string();
    const std::size_t folderBytes = length - path.size() - 1 - nameLength;  // "/" and a name each
    const std::size_t count = (folderBytes + 200) / 201;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = folderBytes / count - 1 + (i < folderBytes % count ? 1 : 0);
        path.append(1, '/').append(size, 'd');
        fs::create_directory(path);
    }
    return path.append(1, '/').append(nameLength - 4, 'n').append(".bmp");
}

TEST_F(FileSave, LongNamesAndPathsSaveAndReplaceWhereAPlainWriteDoes) {
    struct Case {
        std::size_t pathLength;  // 0: the name alone in the test's folder
        std::size_t nameLength;
    };
    for (const Case c : {Case{0, 240}, Case{0, 241}, Case{0, 250}, Case{0, 255},
                         Case{PATH_MAX - 1, 255}, Case{PATH_MAX - 1, 100}}) {
        SCOPED_TRACE("path " + std::to_string(c.pathLength) + ", name " +
                     std::to_string(c.nameLength));
        const std::string path = c.pathLength == 0
                                     ? folder_.File(std::string(c.nameLength - 4, 'n') + ".bmp")
                                     : LongPath(folder_, c.pathLength, c.nameLength);
        if (c.pathLength != 0) {
            ASSERT_EQ(path.size(), c.pathLength);
        }
        const fs::path folder = fs::path(path).parent_path();
        const fs::path name = fs::path(path).filename();
        EXPECT_EQ(Outcome(path), "saved");
        EXPECT_EQ(ReadBytes(path), bytes_);
        WriteText(path, "former");
        EXPECT_EQ(Outcome(path), "saved");
        EXPECT_EQ(ReadBytes(path), bytes_);
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(folder)) {
            entries.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(entries, std::vector<std::string>{name.string()});
        for (const std::string& entry : folder_.Entries()) {
            fs::remove_all(folder_.File(entry));
        }
    }
    // One byte more than the system takes fails as a plain open does, naming the path.
    const std::string tooLong = folder_.File(std::string(256, 'n'));
    EXPECT_EQ(Outcome(tooLong), "ファイル " + tooLong + " を作成できません");
}

// A pipe reached through a path is written in place, whichever way the path leads to it.
TEST_F(FileSave, PipesBehindPathsAreWrittenInPlace) {
    struct Route {
        const char* name;
        std::function<std::string(int writeEnd, const TempFolder&)> path;
    };
    const Route routes[] = {
        {"/dev/stdout", [](int, const TempFolder&) { return std::string("/dev/stdout"); }},
        {"/dev/fd/N", [](int fd, const TempFolder&) { return "/dev/fd/" + std::to_string(fd); }},
        {"/proc/self/fd/N",
         [](int fd, const TempFolder&) { return "/proc/self/fd/" + std::to_string(fd); }},
        {"a link to /dev/fd/N",
         [](int fd, const TempFolder& folder) {
             fs::create_symlink("/dev/fd/" + std::to_string(fd), folder.File("to-pipe"));
             return folder.File("to-pipe");
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        auto reader = std::async(std::launch::async, [fd = ends[0]] { return ReadAll(fd); });
        const bool throughStdout = std::string(route.name) == "/dev/stdout";
        int writeEnd = ends[1];
        int savedStdout = -1;
        if (throughStdout) {
            std::fflush(stdout);
            savedStdout = ::dup(STDOUT_FILENO);
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[1]);
            writeEnd = STDOUT_FILENO;
        }
        const std::string outcome = Outcome(route.path(writeEnd, folder_));
        if (throughStdout) {
            ::dup2(savedStdout, STDOUT_FILENO);
            ::close(savedStdout);
        } else {
            ::close(ends[1]);
        }
        EXPECT_EQ(outcome, "saved");
        EXPECT_EQ(reader.get(), bytes_);
        ::close(ends[0]);
        fs::remove(folder_.File("to-pipe"));
        EXPECT_TRUE(folder_.Entries().empty());
    }
}

// A device, or a file that the path reaches through an open descriptor, is written in place:
// the descriptor's file is the one the caller meant, and a device cannot be replaced.
TEST_F(FileSave, DevicesAndFilesBehindDescriptorsAreWrittenInPlace) {
    EXPECT_EQ(Outcome("/dev/null"), "saved");
    EXPECT_EQ(Outcome("/dev/full"), "ストリームへの書き込みエラー");

    const std::string path = folder_.File("opened.bmp");
    WriteText(path, "former content that is longer than nothing");
    const ino_t inode = Inode(path);
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(Outcome("/dev/fd/" + std::to_string(fd)), "saved");
    ::close(fd);
    EXPECT_EQ(ReadBytes(path), bytes_);
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"opened.bmp"});
}

// The window must not hang on a FIFO that nobody reads; the renderer waits, as Unix tools do.
TEST_F(FileSave, AFifoWithoutAReaderFailsAtOnceOrIsWaitedFor) {
    const std::string fifo = folder_.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto windowSave = std::async(std::launch::async, [&] { return Outcome(fifo); });
    if (windowSave.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the save waits for a reader";
        const int readEnd = ::open(fifo.c_str(), O_RDONLY);
        ReadAll(readEnd);
        ::close(readEnd);
    }
    EXPECT_EQ(windowSave.get(), "ファイル " + fifo + " を作成できません");

    auto rendererSave =
        std::async(std::launch::async, [&] { return Outcome(fifo, {.waitForReader = true}); });
    const int readEnd = ::open(fifo.c_str(), O_RDONLY);  // meets the save's open
    ASSERT_GE(readEnd, 0);
    EXPECT_EQ(ReadAll(readEnd), bytes_);
    ::close(readEnd);
    EXPECT_EQ(rendererSave.get(), "saved");
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"fifo"});
}

// A bind-mounted file, as a container volume is, cannot be renamed over: it is written in place.
TEST_F(FileSave, AMountPointIsWrittenInPlace) {
    const std::string volume = folder_.File("volume.bmp");
    const std::string mounted = folder_.File("mounted.bmp");
    WriteText(volume, "former");
    WriteText(mounted, "placeholder");
    const int result = InChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(volume.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return kChildSkipped;
        }
        if (Outcome(mounted) != "saved") {
            return 1;
        }
        return Inode(mounted) == Inode(volume) ? 0 : 2;
    });
    if (result == kChildSkipped) {
        GTEST_SKIP() << "no private mount namespace with a bind mount here";
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(volume), bytes_);
    EXPECT_EQ(ReadText(mounted), "placeholder");  // the mount is gone with the namespace
}

TEST_F(FileSave, AFileWithSeveralLinksIsWrittenInPlaceForAllItsNames) {
    const std::string path = folder_.File("stimulus.bmp");
    const std::string other = folder_.File("other-name.bmp");
    WriteText(path, "former");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    EXPECT_EQ(Outcome(path), "saved");
    EXPECT_EQ(ReadBytes(other), bytes_);
    EXPECT_EQ(Inode(path), Inode(other));
}

// As a set saves its outputs: the name gets a new file and the other names keep the former one.
TEST_F(FileSave, AFileWithSeveralLinksGetsANewVersionWhenAsked) {
    const std::string path = folder_.File("stimulus.bmp");
    const std::string other = folder_.File("other-name.bmp");
    WriteText(path, "former");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    EXPECT_EQ(Outcome(path, SaveOptions{.replaceLinkedFile = true}), "saved");
    EXPECT_EQ(ReadBytes(path), bytes_);
    EXPECT_EQ(ReadText(other), "former");
    EXPECT_NE(Inode(path), Inode(other));
}

// The new version is the former file's in mode, owner and group before its first byte, so it
// is never readable by more people than the file it replaces.
TEST_F(FileSave, TheFormerModeAndOwnerHoldFromTheFirstByte) {
    const bool root = ::geteuid() == 0;
    const std::string path = folder_.File("private.bmp");
    WriteText(path, "former");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 1000, 1000), 0);
    }
    const mode_t previous = ::umask(022);
    std::vector<std::string> seen;
    const ChunkWriter watching = [&](int fd, std::span<const std::uint8_t> bytes) {
        struct stat st {};
        ::fstat(fd, &st);
        seen.push_back(std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_uid) + ":" +
                       std::to_string(st.st_gid));
        return WriteAllBytes(fd, bytes);
    };
    Save(path, {}, watching);
    ::umask(previous);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    const std::string owner =
        root ? "1000:1000" : std::to_string(::geteuid()) + ":" + std::to_string(::getegid());
    const std::string expected = std::to_string(0600) + " " + owner;
    EXPECT_EQ(seen, std::vector<std::string>(3, expected));
    EXPECT_EQ(std::to_string(after.st_mode & 07777) + " " + std::to_string(after.st_uid) + ":" +
                  std::to_string(after.st_gid),
              expected);
    EXPECT_EQ(ReadBytes(path), bytes_);
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"private.bmp"});
}

// A saver that may not give the new version the file's group writes the file in place; its own
// files it replaces and creates as anyone does (naming the new version through /proc, having
// no right to link a descriptor directly).
TEST_F(FileSave, AnOwnerThatCannotBeKeptIsKeptByWritingInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a file of another group";
    }
    fs::permissions(folder_.Path(), fs::perms::all);
    const std::string shared = folder_.File("shared.bmp");
    const std::string own = folder_.File("own.bmp");
    WriteText(shared, "former");
    WriteText(own, "former");
    ASSERT_EQ(::chown(shared.c_str(), 1000, 0), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    ASSERT_EQ(::chown(own.c_str(), 1000, 1000), 0);
    const ino_t sharedInode = Inode(shared);
    const ino_t ownInode = Inode(own);
    const int result = InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(1000) != 0 || ::setuid(1000) != 0) {
            return kChildSkipped;
        }
        return Outcome(shared) != "saved"                    ? 1
               : Outcome(own) != "saved"                     ? 2
               : Outcome(folder_.File("new.bmp")) != "saved" ? 3
                                                             : 0;
    });
    if (result == kChildSkipped) {
        GTEST_SKIP() << "cannot become user 1000 here";
    }
    ASSERT_EQ(result, 0);
    struct stat st {};
    ASSERT_EQ(::stat(shared.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_ino, sharedInode);
    EXPECT_EQ(ReadBytes(shared), bytes_);
    EXPECT_NE(Inode(own), ownInode);
    EXPECT_EQ(ReadBytes(own), bytes_);
    EXPECT_EQ(ReadBytes(folder_.File("new.bmp")), bytes_);
    EXPECT_EQ(folder_.Entries().size(), 3u);
}

// A descriptor left non-blocking by the caller fills up after 64 KiB: the writer waits for the
// reader instead of failing.
TEST_F(FileSave, ANonBlockingPipeIsWaitedFor) {
    const std::function<void(int)> writers[] = {
        [this](int fd) { EXPECT_TRUE(WriteAllBytes(fd, bytes_)); },
        [this](int fd) { EXPECT_NO_THROW(WriteToDescriptor(fd, parts_)); },
    };
    for (const auto& write : writers) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
        auto reader = std::async(std::launch::async, [fd = ends[0]] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the pipe fill
            return ReadAll(fd);
        });
        write(ends[1]);
        ::close(ends[1]);
        EXPECT_EQ(reader.get(), bytes_);
        ::close(ends[0]);
    }
}

// Replacing names the new version in a short-lived child process; a program that ignores
// SIGCHLD, so that the system reaps its children at once, must not see that as a failure.
TEST_F(FileSave, AProgramThatIgnoresSigchldReplacesFiles) {
    const std::string path = folder_.File("stimulus.bmp");
    WriteText(path, "former");
    const sighandler_t previous = ::signal(SIGCHLD, SIG_IGN);
    const std::string outcome = Outcome(path);
    ::signal(SIGCHLD, previous);
    EXPECT_EQ(outcome, "saved");
    EXPECT_EQ(ReadBytes(path), bytes_);
}

// Savers racing on one name, each removing it first so that each save may find it free and then
// taken: every save succeeds, the last one wins, and no temporary stays.
TEST_F(FileSave, SavesRacingOnOneNameAllSucceed) {
    const std::string path = folder_.File("raced.bmp");
    std::vector<std::future<int>> savers;
    for (int saver = 0; saver < 4; ++saver) {
        savers.push_back(std::async(std::launch::async, [&] {
            int failures = 0;
            for (int round = 0; round < 50; ++round) {
                ::unlink(path.c_str());
                failures += Outcome(path, {.syncToDisk = false}) == "saved" ? 0 : 1;
            }
            return failures;
        }));
    }
    for (auto& saver : savers) {
        EXPECT_EQ(saver.get(), 0);
    }
    for (const std::string& entry : folder_.Entries()) {
        EXPECT_EQ(entry, "raced.bmp");
        EXPECT_EQ(ReadBytes(path), bytes_);
    }
}

// Runs check in a child process with a fresh 32 MiB ext4 file system mounted at disk, in a
// mount namespace of its own; check gets the commands that mount and unmount it again.
// kChildSkipped where this machine cannot do that (no mkfs.ext4, no loop device, not root).
int OnFreshExt4(const TempFolder& folder,
                const std::function<int(const std::string& disk, const std::string& mount,
                                        const std::string& unmount)>& check) {
    const std::string image = folder.File("ext4.img");
    const std::string disk = folder.File("disk");
    fs::create_directory(disk);
    const std::string mount = "mount -o loop " + image + " " + disk + " 2>/dev/null";
    const std::string unmount = "umount " + disk;
    if (std::system(
            ("truncate -s 32M " + image + " && mkfs.ext4 -q -F " + image + " >/dev/null 2>&1")
                .c_str()) != 0) {
        return kChildSkipped;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            std::system(mount.c_str()) != 0) {
            ::_exit(kChildSkipped);
        }
        const int result = check(disk, mount, unmount);
        std::system(unmount.c_str());
        ::_exit(result);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A crash right after a save reported success, simulated by the shutdown that drops everything
// the file system's journal has not committed: the new file must be there.
TEST_F(FileSave, ASavedFileSurvivesACrashRightAfterTheSave) {
    constexpr unsigned long kShutdown = _IOR('X', 125, std::uint32_t);  // FS_IOC_SHUTDOWN
    constexpr std::uint32_t kWithoutJournalFlush = 2;                   // FS_GOING_DOWN_NOLOGFLUSH
    const int result = OnFreshExt4(folder_, [&](const std::string& disk, const std::string& mount,
                                                const std::string& unmount) {
        const std::string path = disk + "/stimulus.bmp";
        const std::array<std::uint8_t, 6> former{'f', 'o', 'r', 'm', 'e', 'r'};
        const std::array<std::span<const std::uint8_t>, 1> formerParts{former};
        SaveFile(path, formerParts);
        SyncFolder(disk);
        Save(path);
        const int diskFd = ::open(disk.c_str(), O_RDONLY | O_DIRECTORY);
        std::uint32_t how = kWithoutJournalFlush;
        const bool crashed = ::ioctl(diskFd, kShutdown, &how) == 0;
        ::close(diskFd);
        if (std::system(unmount.c_str()) != 0 || !crashed) {
            return kChildSkipped;
        }
        if (std::system(mount.c_str()) != 0) {
            return 1;
        }
        return ReadBytes(path) == bytes_ ? 0 : 2;
    });
    if (result == kChildSkipped) {
        GTEST_SKIP() << "no loop-mounted ext4 with a shutdown here";
    }
    EXPECT_EQ(result, 0);
}

// A disk that holds the old file but not a new copy beside it: the write error, the old file
// kept, nothing left over.
TEST_F(FileSave, ANearlyFullDiskFailsWithTheWriteErrorAndKeepsTheFile) {
    const int result =
        OnFreshExt4(folder_, [&](const std::string& disk, const std::string&, const std::string&) {
            const std::string path = disk + "/stimulus.bmp";
            Save(path);
            // Fill the disk, then give back less than the new copy needs.
            constexpr off_t kStep = 64 * 1024;
            const int filler = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
            off_t filled = 0;
            while (::posix_fallocate(filler, filled, kStep) == 0) {
                filled += kStep;
            }
            if (filled < 5 * kStep || ::ftruncate(filler, filled - 5 * kStep) != 0) {
                return kChildSkipped;
            }
            ::close(filler);
            const std::string outcome = Outcome(path);
            std::vector<std::string> entries;
            for (const auto& entry : fs::directory_iterator(disk)) {
                entries.push_back(entry.path().filename().string());
            }
            std::sort(entries.begin(), entries.end());
            return outcome != "ストリームへの書き込みエラー" ? 1
                   : ReadBytes(path) != bytes_               ? 2
                   : entries != std::vector<std::string>{"filler", "lost+found", "stimulus.bmp"}
                       ? 3
                       : 0;
        });
    if (result == kChildSkipped) {
        GTEST_SKIP() << "no loop-mounted ext4 here";
    }
    EXPECT_EQ(result, 0);
}

// A reader that quits early, as `| head -c 10`, ends the writer by SIGPIPE, as Unix tools end.
TEST_F(FileSave, AReaderThatQuitsEarlyEndsTheWriterBySigpipe) {
    const std::function<void(int)> writers[] = {
        [this](int fd) { WriteToDescriptor(fd, parts_); },
        [this](int fd) { Save("/dev/fd/" + std::to_string(fd), {.waitForReader = true}); },
    };
    for (const auto& write : writers) {
        const int result = InChild([&] {
            ::signal(SIGPIPE, SIG_DFL);
            int ends[2];
            if (::pipe(ends) != 0) {
                return 1;
            }
            if (::fork() == 0) {
                std::array<char, 10> head{};
                ::_exit(::read(ends[0], head.data(), head.size()) > 0 ? 0 : 1);
            }
            ::close(ends[0]);
            try {
                write(ends[1]);
            } catch (const std::exception&) {
                return 2;
            }
            return 3;
        });
        EXPECT_EQ(result, 128 + SIGPIPE);
    }
}

TEST_F(FileSave, SyncFolderSyncsAFolderAndReportsOneItCannotOpen) {
    Save(folder_.File("a.bmp"), {.syncToDisk = false});
    EXPECT_NO_THROW(SyncFolder(folder_.Path().string()));
    EXPECT_THROW(SyncFolder(folder_.File("missing")), EWriteError);
}

}  // namespace
}  // namespace kestrin
