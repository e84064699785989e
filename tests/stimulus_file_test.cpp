/*
 * Tests SaveStimulusFile, which encodes a panel's pixels as BMP and writes them through a
 * ChunkWriter to a path. The tests cover how a save treats existing files, permissions, symbolic
 * links, relative paths and pipes. On failure, a path that cannot be created throws EFCreateError,
 * and a failed chunk write throws EWriteError. Either way the former file is left as it was, and
 * no extra entry is left in the folder.
 */
#include "export/stimulus_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <vector>

#include "export/bmp_image.h"
#include "stimulus/field_texts.h"
#include "stimulus/stimulus_drawings.h"
#include "tests/temp_folder.h"

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

class StimulusFile : public ::testing::Test {
  protected:
    // Each test starts from the default test stimulus, and Expected encodes the same pixels. A
    // save must therefore produce exactly Expected's bytes.
    StimulusFile() { DrawTestStimulus(panel_, FieldTexts{}); }

    std::vector<std::uint8_t> Expected() const { return EncodeBmp(panel_.Pixels()); }
    // The default writer writes each chunk whole. Tests pass their own writer to record chunk
    // sizes or to fail a chosen chunk.
    void Save(const std::string& path, const ChunkWriter& writer = WriteAllBytes) const {
        SaveStimulusFile(path, panel_.Pixels(), writer);
    }
    // Returns the EFCreateError message, or "saved" when the save succeeds. Any other exception
    // type passes through to the test.
    std::string CreateErrorOf(const std::string& path) const {
        try {
            Save(path);
        } catch (const EFCreateError& error) {
            return error.what();
        }
        return "saved";
    }

    TempFolder folder_;
    StimulusPanel panel_;
};

TEST_F(StimulusFile, WritesTheImageAndReplacesAnExistingFile) {
    const std::string path = folder_.File("stimulus.bmp");
    Save(path);
    EXPECT_EQ(ReadBytes(path), Expected());
    // The old text is longer than nothing, so a save that only overwrote the start of the file, or
    // left it as it was, would be caught.
    WriteText(path, "an older picture that is longer than nothing");
    Save(path);
    Save(path);
    EXPECT_EQ(ReadBytes(path), Expected());
    // Only the one file remains after three saves, so no temporary file is left beside it.
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"stimulus.bmp"});
}

TEST_F(StimulusFile, NewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
    // With umask 022 a new file gets 0666 & ~022, which is 0644. The mask is put back before the
    // checks run.
    const mode_t previous = ::umask(022);
    const std::string fresh = folder_.File("fresh.bmp");
    Save(fresh);
    const std::string kept = folder_.File("kept.bmp");
    WriteText(kept, "old");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Save(kept);
    ::umask(previous);
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status(kept).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(StimulusFile, ALinkIsFollowedAndStaysALink) {
    const std::string target = folder_.File("real.bmp");
    const std::string link = folder_.File("link.bmp");
    WriteText(target, "old");
    // A relative link target resolves against the link's own folder.
    fs::create_symlink("real.bmp", link);
    Save(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), Expected());
    // A dangling link creates the file it names.
    const std::string dangling = folder_.File("dangling.bmp");
    fs::create_symlink("made.bmp", dangling);
    Save(dangling);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadBytes(folder_.File("made.bmp")), Expected());
}

TEST_F(StimulusFile, CreationFailuresNameThePathAsTypedAndChangeNothing) {
    const std::string readOnly = folder_.File("read-only.bmp");
    WriteText(readOnly, "keep me");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(folder_.File("folder"));
    const std::string loop = folder_.File("loop");
    fs::create_symlink("loop", loop);

    // The paths are a missing folder, a folder, a folder with a trailing slash, a read-only file,
    // an empty path, a link to itself and a path through a regular file. Each message quotes the
    // path as typed, even when it is empty.
    for (const std::string& path : {folder_.File("missing/stimulus.bmp"), folder_.File("folder"),
                                    folder_.File("folder") + "/", readOnly, std::string(), loop,
                                    folder_.File("read-only.bmp/child.bmp")}) {
        EXPECT_EQ(CreateErrorOf(path), "ファイル " + path + " を作成できません");
    }
    EXPECT_EQ(ReadText(readOnly), "keep me");
    std::vector<std::string> entries = folder_.Entries();
    // Entries makes no promise about order, so the names are sorted first.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"folder", "loop", "read-only.bmp"}));
    EXPECT_TRUE(fs::is_empty(folder_.File("folder")));
}

TEST_F(StimulusFile, AWriteThatFailsPartWayKeepsTheFormerFileAndLeavesNoTemporary) {
    const std::string path = folder_.File("stimulus.bmp");
    WriteText(path, "former picture");
    // failingWrite picks chunk 0, 1 or 2, one for each of the save's three chunks. The failing
    // chunk still writes half its bytes before returning false, so part of the picture reaches the
    // disk.
    for (int failingWrite = 0; failingWrite < 3; ++failingWrite) {
        int writes = 0;
        // writes is captured by reference and starts at 0 on each pass, so the count matches the
        // chunk order.
        const ChunkWriter failing = [&](int fd, std::span<const std::uint8_t> bytes) {
            if (writes++ == failingWrite) {
                WriteAllBytes(fd, bytes.first(bytes.size() / 2));
                return false;
            }
            return WriteAllBytes(fd, bytes);
        };
        try {
            Save(path, failing);
            ADD_FAILURE() << "the failed write was reported as a success";
        } catch (const EWriteError& error) {
            EXPECT_STREQ(error.what(), "ストリームへの書き込みエラー");
        }
        EXPECT_EQ(ReadText(path), "former picture");
        EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"stimulus.bmp"});
    }
    // A new file stays absent after a failure.
    const ChunkWriter refuse = [](int, std::span<const std::uint8_t>) { return false; };
    EXPECT_THROW(Save(folder_.File("new.bmp"), refuse), EWriteError);
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"stimulus.bmp"});
}

TEST_F(StimulusFile, WritesThreePartsInOrder) {
    std::vector<std::size_t> sizes;
    const ChunkWriter recording = [&](int fd, std::span<const std::uint8_t> bytes) {
        sizes.push_back(bytes.size());
        return WriteAllBytes(fd, bytes);
    };
    Save(folder_.File("parts.bmp"), recording);
    // The chunks are a 14-byte file header, a 40-byte info header and the pixel data. The data is
    // 400 × 400 × 3 = 480000 bytes, because each 1200-byte row is already a multiple of 4 and
    // needs no padding.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{14, 40, 480000}));
}

TEST_F(StimulusFile, ARelativePathIsTakenFromTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    // This changes the whole process's working directory, so it is put back before the check.
    fs::current_path(folder_.Path());
    Save("bare.bmp");
    fs::current_path(previous);
    EXPECT_EQ(ReadBytes(folder_.File("bare.bmp")), Expected());
}

// A pipe is no regular file: it is written in place and stays a pipe.
TEST_F(StimulusFile, APipeIsWrittenInPlace) {
    const std::string pipe = folder_.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is there first: the window's save does not wait for one. The test holds a
    // write end too, so that the reader sees the end only after the save.
    const int readEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    const int heldOpen = ::open(pipe.c_str(), O_WRONLY);
    ::fcntl(readEnd, F_SETFL, 0);
    // Reading on another thread drains the pipe while Save writes. Otherwise the save's 480054
    // bytes could fill what the pipe holds and the save would wait forever.
    auto reader = std::async(std::launch::async, [readEnd] { return ReadAll(readEnd); });
    Save(pipe);
    ::close(heldOpen);
    EXPECT_EQ(reader.get(), Expected());
    ::close(readEnd);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"pipe"});
}

}  // namespace
}  // namespace kestrin
