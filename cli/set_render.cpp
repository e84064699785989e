#include "cli/set_render.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/progress_bar.h"
#include "cli/render_report.h"
#include "cli/set_folder.h"
#include "cli/set_manifest.h"
#include "cli/set_plan.h"
#include "export/sha256.h"
#include "render/render_job.h"
#include "save/file_save.h"
#include "save/save_failure_text.h"

namespace kestrin {
namespace {

// How far ahead of the oldest unfinished stimulus a thread may start, per thread: enough to
// keep every thread busy, few enough that the rows waiting for their turn stay a handful.
constexpr std::uint64_t kLeadPerJob = 4;

// A write that failed: the message, with the system's reason.
class EWriteFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowWriteFailure(std::string_view message) {
    throw EWriteFailure(WithSystemReason(message, errno));
}

// One sync for the whole set: the images were saved without their own, and the manifest must
// never reach the disk before them (the manifest's own save syncs it and its name).
void SyncSetFolder(const std::string& folder) {
    errno = 0;
    try {
        SyncFolder(folder);
    } catch (const EWriteError&) {
        ThrowWriteFailure("the folder '" + folder + "' cannot be synced");
    }
}

// Parts of the manifest's scratch file start at multiples of this, which are page boundaries.
constexpr std::size_t kManifestPart = std::size_t{1} << 20;

// Writes a part of the mapped scratch file, then drops its pages: they are read again from
// the file if they are ever touched, so they need not stay in memory.
bool WriteAndRelease(int fd, std::span<const std::uint8_t> bytes) {
    const bool written = WriteAllBytes(fd, bytes);
    ::madvise(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), MADV_DONTNEED);
    return written;
}

// A scratch file that collects the manifest's rows as they are finished, so that the manifest
// of a large set is never held in memory; it vanishes when closed.
class ManifestScratch {
  public:
    ManifestScratch() : file_(std::tmpfile()) {
        if (file_ == nullptr) {
            ThrowWriteFailure("no scratch file for the manifest in " P_tmpdir);
        }
    }
    ~ManifestScratch() { std::fclose(file_); }
    ManifestScratch(const ManifestScratch&) = delete;
    ManifestScratch& operator=(const ManifestScratch&) = delete;

    void Append(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
            ThrowWriteFailure("the manifest's scratch file in " P_tmpdir " cannot be written");
        }
    }

    // Saves everything appended at path, through the one file save. The rows are read from the
    // scratch file in parts, each let go once written, so that even a large manifest never
    // sits in memory whole.
    void SaveAs(const std::string& path) {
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

  private:
    std::FILE* file_;
};

// A file that came out other than the plan's sha256 says, under --strict: the run stops.
class EDigestDiffers : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The first failure of a run and the exit code it stands for.
struct SetFailure {
    std::string message;
    int exitCode;
};

// One finished stimulus: its manifest row, and a warning to show in set order.
struct FinishedRow {
    std::string row;
    std::string warning;
};

// The threads' shared state: which stimulus is next, the finished rows waiting for those
// before them, and the first failure.
class SetWriter {
  public:
    SetWriter(const RenderCommand& command, const StimulusSet& set, const SetFiles& files,
              ManifestScratch& manifest, unsigned jobs, std::ostream& errors)
        : command_(command),
          set_(set),
          files_(files),
          manifest_(manifest),
          lead_(kLeadPerJob * jobs),
          errors_(errors) {}

    void Work() {
        StimulusRenderer renderer;
        for (;;) {
            const std::uint64_t index = next_.fetch_add(1);
            if (index >= set_.Size() || !WaitForTurn(index)) {
                return;
            }
            FinishedRow row;
            try {
                row = RenderOne(renderer, index);
            } catch (const EDigestDiffers& error) {
                Fail({error.what(), kExitNotDrawn});
                return;
            } catch (const std::bad_alloc&) {
                Fail({"the memory available ran out while rendering the set", kExitTooLarge});
                return;
            } catch (const std::exception& error) {
                Fail({error.what(), kExitWriteFailed});
                return;
            }
            Finish(index, std::move(row));
        }
    }

    // Waits until every row is written or a thread failed, showing progress meanwhile.
    void Wait(ProgressBar* progress) {
        std::unique_lock lock(mutex_);
        while (written_ < set_.Size() && !failure_) {
            changed_.wait_for(lock, std::chrono::milliseconds(100));
            if (progress != nullptr) {
                progress->Show(written_);
            }
        }
        if (progress != nullptr) {
            progress->Finish(written_);
        }
    }

    const std::optional<SetFailure>& Failure() const { return failure_; }

    // Stops every thread at its next stimulus; the first failure is the one reported.
    void Fail(SetFailure failure) {
        std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::move(failure);
        }
        changed_.notify_all();
    }

  private:
    FinishedRow RenderOne(StimulusRenderer& renderer, std::uint64_t index) {
        const SetStimulus stimulus = set_.At(index);
        const TStimulusParams drawn = DrawnParams(stimulus.fields);
        const SetFile file = files_.File(index, stimulus, drawn);
        const std::vector<std::uint8_t> image =
            renderer.Render(stimulus.fields, file.comparison, file.format);
        const std::string digest = Sha256Hex(image);
        FinishedRow finished;
        if (stimulus.planRow != nullptr && !stimulus.planRow->sha256.empty() &&
            stimulus.planRow->sha256 != digest) {
            finished.warning = command_.setFolder + "/" + file.name +
                               ": comes out other than the sha256 " + stimulus.planRow->sha256 +
                               " its plan gives (" + set_.Where(index) + ")";
            if (command_.strict) {
                throw EDigestDiffers(finished.warning);
            }
        }
        const std::string path = command_.setFolder + "/" + file.name;
        const std::array<std::span<const std::uint8_t>, 1> parts{image};
        errno = 0;
        try {
            SaveFile(path, parts, SaveOptions{.syncToDisk = false, .replaceLinkedFile = true});
        } catch (const std::runtime_error& error) {
            ThrowWriteFailure(SaveFailureMessage(path, error));
        }
        finished.row = ManifestRow(ManifestEntry{file.name, drawn, digest, file.format,
                                                 file.comparison, file.pixelsPerDegree});
        return finished;
    }

    bool WaitForTurn(std::uint64_t index) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return index < written_ + lead_ || failure_; });
        return !failure_;
    }

    void Finish(std::uint64_t index, FinishedRow row) {
        std::lock_guard lock(mutex_);
        waiting_.emplace(index, std::move(row));
        try {
            for (auto first = waiting_.begin(); first != waiting_.end() && first->first == written_;
                 first = waiting_.erase(first)) {
                if (!first->second.warning.empty()) {
                    ReportWarning(errors_, first->second.warning);
                }
                manifest_.Append(first->second.row);
                ++written_;
            }
        } catch (const std::exception& error) {
            failure_ = SetFailure{error.what(), kExitWriteFailed};
        }
        changed_.notify_all();
    }

    const RenderCommand& command_;
    const StimulusSet& set_;
    const SetFiles& files_;
    ManifestScratch& manifest_;
    const std::uint64_t lead_;
    std::ostream& errors_;

    std::atomic<std::uint64_t> next_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t written_ = 0;
    std::map<std::uint64_t, FinishedRow> waiting_;
    std::optional<SetFailure> failure_;
};

unsigned JobCount(const RenderCommand& command) {
    if (command.jobs != 0) {
        return command.jobs;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

bool SameFile(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Removes an earlier run's manifest, durably, before any image is replaced: a manifest must
// never outlive the files it lists. A manifest that is the run's own plan stays until the new
// one replaces it: its rows are the files this run writes again, and a run cut short must leave
// the plan to run again from.
void RemoveOldManifest(const RenderCommand& command, const std::string& manifestPath) {
    if (!command.planPath.empty() && SameFile(command.planPath, manifestPath)) {
        return;
    }
    if (::unlink(manifestPath.c_str()) == 0) {
        SyncSetFolder(command.setFolder);
    } else if (errno != ENOENT) {
        ThrowWriteFailure("the old manifest '" + manifestPath + "' cannot be removed");
    }
}

void WriteSet(const RenderCommand& command, const StimulusSet& set, const SetFiles& files,
              bool showProgress, std::ostream& errors) {
    const std::string manifestPath = command.setFolder + "/" + std::string(kManifestName);
    MakeSetFolder(command.setFolder);
    const SetFolderLock lock(command.setFolder, true);
    RemoveOldManifest(command, manifestPath);
    ManifestScratch manifest;
    manifest.Append(ManifestHeader(files.WithDegrees()));

    const unsigned jobs = static_cast<unsigned>(
        std::min<std::uint64_t>(JobCount(command), std::max<std::uint64_t>(set.Size(), 1)));
    SetWriter writer(command, set, files, manifest, jobs, errors);
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 0; i < jobs; ++i) {
            threads.emplace_back([&writer] { writer.Work(); });
        }
    } catch (const std::system_error& error) {
        writer.Fail({std::string("no thread to render on: ") + error.what(), kExitWriteFailed});
    }
    std::optional<ProgressBar> progress;
    if (showProgress) {
        progress.emplace(errors, set.Size());
    }
    writer.Wait(progress ? &*progress : nullptr);
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (writer.Failure()) {
        throw *writer.Failure();
    }
    SyncSetFolder(command.setFolder);
    errno = 0;
    try {
        manifest.SaveAs(manifestPath);
    } catch (const EWriteFailure&) {
        throw;
    } catch (const std::runtime_error& error) {
        ThrowWriteFailure(SaveFailureMessage(manifestPath, error));
    }
}

}  // namespace

int RenderSet(const RenderCommand& command, std::ostream& errors, bool showProgress) {
    std::optional<StimulusSet> set;
    std::optional<SetFiles> files;
    const auto read = [&] {
        set.emplace(ReadSet(command));
        files.emplace(command, *set);
        CheckNames(*set, *files, command.setFolder, command.planPath);
        CheckDegrees(*set, *files);
    };
    if (const int refused = ReadSetReported(errors, read); refused != kExitSuccess) {
        return refused;
    }
    try {
        WriteSet(command, *set, *files, showProgress, errors);
    } catch (const SetFailure& failure) {
        ReportError(errors, failure.message);
        return failure.exitCode;
    } catch (const std::runtime_error& error) {
        ReportError(errors, error.what());
        return kExitWriteFailed;
    } catch (const std::bad_alloc&) {
        ReportError(errors, "the memory available ran out while writing the set");
        return kExitTooLarge;
    }
    return kExitSuccess;
}

}  // namespace kestrin
