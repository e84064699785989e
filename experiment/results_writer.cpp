#include "experiment/results_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "save/file_save.h"

namespace kestrin {
namespace {

// How many later seconds are tried when a file of that name exists already.
constexpr int kNameAttempts = 3600;

}  // namespace

ResultsWriter ResultsWriter::Create(const std::string& folder, const std::string& participant,
                                    std::time_t start, Method method) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path =
            (std::filesystem::path(folder) / ResultsFileName(participant, start + attempt))
                .string();
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            throw EFCreateError(path);
        }
        ResultsWriter writer(fd, path);
        writer.WriteLine(ResultsHeaderLine(method));
        // The new file's name must reach the disk with its header, or a crash could lose it.
        SyncFolder(folder);
        return writer;
    }
    throw EFCreateError(
        (std::filesystem::path(folder) / ResultsFileName(participant, start)).string());
}

ResultsWriter ResultsWriter::Reopen(const std::string& path, std::size_t keptBytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        throw EFCreateError(path);
    }
    ResultsWriter writer(fd, path);
    if (::ftruncate(fd, static_cast<off_t>(keptBytes)) != 0 || ::fsync(fd) != 0) {
        throw EWriteError();
    }
    return writer;
}

ResultsWriter::ResultsWriter(ResultsWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ResultsWriter& ResultsWriter::operator=(ResultsWriter&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

ResultsWriter::~ResultsWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void ResultsWriter::Append(const TrialRecord& record) {
    WriteLine(ResultsLine(record));
}

void ResultsWriter::WriteLine(const std::string& line) {
    // One write call for the whole line where the system allows it, so a kill leaves either the
    // line or nothing; a short write goes on from where it stopped.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
    if (!WriteAllBytes(fd_, {bytes, line.size()}) || ::fsync(fd_) != 0) {
        throw EWriteError();
    }
}

}  // namespace kestrin
