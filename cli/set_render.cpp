#include "set_render.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "file_save.h"
#include "output_names.h"
#include "progress_bar.h"
#include "render_job.h"
#include "render_report.h"
#include "set_manifest.h"
#include "sha256.h"
#include "stimulus_set.h"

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

bool IsListOrRange(std::string_view value) {
    return value.find(',') != std::string_view::npos || value.find("..") != std::string_view::npos;
}

StimulusSet ReadPlanSet(const RenderCommand& command) {
    FieldTexts base;
    for (const FieldArgument& argument : command.fields) {
        if (IsListOrRange(argument.value)) {
            throw EUsageError("with --plan, '" + argument.argument +
                              "' must give one value, not a list or a range");
        }
        // Checked by the plan's rules: the one value must convert.
        FieldValues::Parse(argument.field, argument.value, argument.argument);
        AssignFieldText(base, argument.field, argument.value);
    }
    StimulusPlan plan = ReadStimulusPlanFile(command.planPath, base);
    for (const FieldArgument& argument : command.fields) {
        if (std::find(plan.namedFields.begin(), plan.namedFields.end(), argument.field) !=
            plan.namedFields.end()) {
            throw EUsageError("'" + argument.argument + "' sets a field that " + command.planPath +
                              " has a column for");
        }
    }
    if (plan.hasFileColumn && command.namePattern) {
        throw EUsageError("--name cannot be used with " + command.planPath +
                          ", whose file column names the files");
    }
    return StimulusSet(std::move(plan), command.planPath);
}

StimulusSet ReadSet(const RenderCommand& command) {
    if (!command.planPath.empty()) {
        return ReadPlanSet(command);
    }
    std::vector<FieldValues> fields;
    for (const FieldArgument& argument : command.fields) {
        fields.push_back(FieldValues::Parse(argument.field, argument.value, argument.argument));
    }
    return StimulusSet(std::move(fields), FieldTexts{});
}

struct OutputFile {
    std::string name;
    ImageFormat format;
};

// Names each stimulus's file and picks its format: a name ending in .bmp or .png decides its
// own format (so a manifest's names bring back the formats they were written in), any other
// takes --format, BMP by default.
class FileNamer {
  public:
    FileNamer(const RenderCommand& command, const StimulusSet& set)
        : set_(set), format_(command.format) {
        if (command.namePattern) {
            pattern_ = NamePattern::Parse(*command.namePattern);
            patternText_ = *command.namePattern;
        }
    }

    OutputFile Name(std::uint64_t index, const SetStimulus& stimulus,
                    const TStimulusParams& drawn) const {
        std::string name;
        if (set_.HasFileColumn()) {
            name = stimulus.file;
        } else if (pattern_) {
            name = pattern_->Expand(index + 1, set_.Size(), drawn);
        } else {
            name = PaddedIndex(index + 1, set_.Size()) + "." +
                   std::string(FormatWord(format_.value_or(ImageFormat::Bmp)));
        }
        return {name, FormatFor(index, name)};
    }

    // Whether the names come from the plan or a pattern rather than from the index alone.
    bool NamesFromOutside() const { return set_.HasFileColumn() || pattern_.has_value(); }

    // Where a name comes from, for messages.
    std::string Origin(std::uint64_t index) const {
        if (pattern_) {
            return set_.Where(index) + ", --name '" + patternText_ + "'";
        }
        return set_.Where(index);
    }

  private:
    ImageFormat FormatFor(std::uint64_t index, const std::string& name) const {
        const std::optional<ImageFormat> byName = FormatOfName(name);
        if (byName && format_ && *byName != *format_) {
            throw ESetError("the name '" + name + "' is that of a " +
                            std::string(FormatWord(*byName)) + " file but --format is " +
                            std::string(FormatWord(*format_)) + " (" + Origin(index) + ")");
        }
        return byName.value_or(format_.value_or(ImageFormat::Bmp));
    }

    const StimulusSet& set_;
    std::optional<ImageFormat> format_;
    std::optional<NamePattern> pattern_;
    std::string patternText_;
};

// Every name checked before anything is written: each must stay in the folder and be the
// name of one stimulus only. The numbered names that neither a plan nor a pattern gives are
// different by their making; for the others only hashes of the names are kept (8 bytes a
// stimulus) and the rare equal hash is looked at again by name.
void CheckNames(const StimulusSet& set, const FileNamer& namer) {
    if (!namer.NamesFromOutside()) {
        return;
    }
    const auto nameAt = [&](std::uint64_t index) {
        const SetStimulus stimulus = set.At(index);
        return namer.Name(index, stimulus, DrawnParams(stimulus.fields)).name;
    };
    const std::hash<std::string> hash;
    std::vector<std::size_t> hashes;
    hashes.reserve(static_cast<std::size_t>(set.Size()));
    for (std::uint64_t i = 0; i < set.Size(); ++i) {
        const std::string name = nameAt(i);
        if (const std::optional<std::string> problem = NameProblem(name)) {
            throw ESetError(*problem + " (" + namer.Origin(i) + ")");
        }
        hashes.push_back(hash(name));
    }
    std::sort(hashes.begin(), hashes.end());
    std::vector<std::size_t> repeated;
    for (std::size_t i = 1; i < hashes.size(); ++i) {
        if (hashes[i] == hashes[i - 1] && (repeated.empty() || repeated.back() != hashes[i])) {
            repeated.push_back(hashes[i]);
        }
    }
    if (repeated.empty()) {
        return;
    }
    std::unordered_map<std::string, std::uint64_t> firstWithName;
    for (std::uint64_t i = 0; i < set.Size(); ++i) {
        const std::string name = nameAt(i);
        if (!std::binary_search(repeated.begin(), repeated.end(), hash(name))) {
            continue;
        }
        const auto [earlier, isNew] = firstWithName.emplace(name, i);
        if (!isNew) {
            throw ESetError("two stimuli would both be written to '" + name + "' (" +
                            namer.Origin(earlier->second) + "; " + namer.Origin(i) + ")");
        }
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
            ThrowWriteFailure("no scratch file for the manifest");
        }
    }
    ~ManifestScratch() { std::fclose(file_); }
    ManifestScratch(const ManifestScratch&) = delete;
    ManifestScratch& operator=(const ManifestScratch&) = delete;

    void Append(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
            ThrowWriteFailure("the manifest's scratch file cannot be written");
        }
    }

    // Saves everything appended at path, through the one file save. The rows are read from the
    // scratch file in parts, each let go once written, so that even a large manifest never
    // sits in memory whole.
    void SaveAs(const std::string& path) {
        if (std::fflush(file_) != 0) {
            ThrowWriteFailure("the manifest's scratch file cannot be written");
        }
        const auto size = static_cast<std::size_t>(::lseek(fileno(file_), 0, SEEK_END));
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fileno(file_), 0);
        if (mapped == MAP_FAILED) {
            ThrowWriteFailure("the manifest's scratch file cannot be read");
        }
        const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(mapped), size);
        std::vector<std::span<const std::uint8_t>> parts;
        for (std::size_t offset = 0; offset < size; offset += kManifestPart) {
            parts.push_back(bytes.subspan(offset, std::min(kManifestPart, size - offset)));
        }
        try {
            SaveFile(path, parts, SaveOptions{}, WriteAndRelease);
        } catch (...) {
            ::munmap(mapped, size);
            throw;
        }
        ::munmap(mapped, size);
    }

  private:
    std::FILE* file_;
};

// The threads' shared state: which stimulus is next, the finished rows waiting for those
// before them, and the first failure.
class SetWriter {
  public:
    SetWriter(const RenderCommand& command, const StimulusSet& set, const FileNamer& namer,
              ManifestScratch& manifest, unsigned jobs)
        : command_(command),
          set_(set),
          namer_(namer),
          manifest_(manifest),
          lead_(kLeadPerJob * jobs) {}

    void Work() {
        StimulusRenderer renderer;
        for (;;) {
            const std::uint64_t index = next_.fetch_add(1);
            if (index >= set_.Size() || !WaitForTurn(index)) {
                return;
            }
            std::string row;
            try {
                row = RenderOne(renderer, index);
            } catch (const std::exception& error) {
                Fail(error.what());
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

    const std::optional<std::string>& Failure() const { return failure_; }

    // Stops every thread at its next stimulus; the first failure is the one reported.
    void Fail(const std::string& message) {
        std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = message;
        }
        changed_.notify_all();
    }

  private:
    std::string RenderOne(StimulusRenderer& renderer, std::uint64_t index) {
        const SetStimulus stimulus = set_.At(index);
        const TStimulusParams drawn = DrawnParams(stimulus.fields);
        const OutputFile file = namer_.Name(index, stimulus, drawn);
        const std::vector<std::uint8_t> image =
            renderer.Render(stimulus.fields, command_.comparisonPanel, file.format);
        const std::string digest = Sha256Hex(image);
        const std::array<std::span<const std::uint8_t>, 1> parts{image};
        errno = 0;
        try {
            SaveFile(command_.setFolder + "/" + file.name, parts, SaveOptions{.syncToDisk = false});
        } catch (const std::runtime_error& error) {
            ThrowWriteFailure(error.what());
        }
        return ManifestRow(file.name, drawn, digest, command_.pixelsPerDegree);
    }

    bool WaitForTurn(std::uint64_t index) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return index < written_ + lead_ || failure_; });
        return !failure_;
    }

    void Finish(std::uint64_t index, std::string row) {
        std::lock_guard lock(mutex_);
        waiting_.emplace(index, std::move(row));
        try {
            for (auto first = waiting_.begin(); first != waiting_.end() && first->first == written_;
                 first = waiting_.erase(first)) {
                manifest_.Append(first->second);
                ++written_;
            }
        } catch (const std::exception& error) {
            failure_ = error.what();
        }
        changed_.notify_all();
    }

    const RenderCommand& command_;
    const StimulusSet& set_;
    const FileNamer& namer_;
    ManifestScratch& manifest_;
    const std::uint64_t lead_;

    std::atomic<std::uint64_t> next_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t written_ = 0;
    std::map<std::uint64_t, std::string> waiting_;
    std::optional<std::string> failure_;
};

unsigned JobCount(const RenderCommand& command) {
    if (command.jobs != 0) {
        return command.jobs;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// Makes the folder and removes an earlier run's manifest, durably, before any image is
// replaced: a manifest must never outlive the files it lists.
void PrepareFolder(const std::string& folder, const std::string& manifestPath) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed || !std::filesystem::is_directory(folder)) {
        errno = failed ? failed.value() : ENOTDIR;
        ThrowWriteFailure("the folder '" + folder + "' cannot be created");
    }
    if (::unlink(manifestPath.c_str()) == 0) {
        SyncSetFolder(folder);
    } else if (errno != ENOENT) {
        ThrowWriteFailure("the old manifest '" + manifestPath + "' cannot be removed");
    }
}

void WriteSet(const RenderCommand& command, const StimulusSet& set, const FileNamer& namer,
              bool showProgress, std::ostream& errors) {
    const std::string manifestPath = command.setFolder + "/" + std::string(kManifestName);
    PrepareFolder(command.setFolder, manifestPath);
    ManifestScratch manifest;
    manifest.Append(ManifestHeader(command.pixelsPerDegree.has_value()));

    const unsigned jobs = static_cast<unsigned>(
        std::min<std::uint64_t>(JobCount(command), std::max<std::uint64_t>(set.Size(), 1)));
    SetWriter writer(command, set, namer, manifest, jobs);
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 0; i < jobs; ++i) {
            threads.emplace_back([&writer] { writer.Work(); });
        }
    } catch (const std::system_error& error) {
        writer.Fail(std::string("no thread to render on: ") + error.what());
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
        throw EWriteFailure(*writer.Failure());
    }
    SyncSetFolder(command.setFolder);
    errno = 0;
    try {
        manifest.SaveAs(manifestPath);
    } catch (const EWriteFailure&) {
        throw;
    } catch (const std::runtime_error& error) {
        ThrowWriteFailure(error.what());
    }
}

}  // namespace

int RenderSet(const RenderCommand& command, std::ostream& errors, bool showProgress) {
    std::optional<StimulusSet> set;
    std::optional<FileNamer> namer;
    try {
        set.emplace(ReadSet(command));
        namer.emplace(command, *set);
        CheckNames(*set, *namer);
    } catch (const EUsageError& error) {
        ReportError(errors, error.what());
        return kExitUsage;
    } catch (const std::runtime_error& error) {  // a value, the plan, a name
        ReportError(errors, error.what());
        return kExitNotDrawn;
    }
    try {
        WriteSet(command, *set, *namer, showProgress, errors);
    } catch (const std::runtime_error& error) {
        ReportError(errors, error.what());
        return kExitWriteFailed;
    }
    return kExitSuccess;
}

}  // namespace kestrin
