/*
 * Writes a set's stimuli on several threads that share one SetWriter. Each thread's Work claims
 * the next index atomically and waits until that index is within lead_ of written_. It then draws
 * and saves the stimulus with WriteSetStimulus and hands the row to Finish. Finish parks rows in
 * waiting_ and moves the consecutive ones to the manifest in index order. The calling thread
 * starts the workers, polls Wait for progress, joins every thread and only then rethrows the first
 * failure.
 */
#include "cli/set_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/progress_bar.h"
#include "cli/render_report.h"
#include "cli/set_stimulus_write.h"
#include "render/render_job.h"

namespace kestrin {
namespace {

// How far ahead of the oldest unfinished stimulus a thread may start, per thread: enough to
// keep every thread busy, few enough that the rows waiting for their turn stay a handful.
constexpr std::uint64_t kLeadPerJob = 4;

// The threads' shared state: which stimulus is next, the finished rows waiting for those
// before them, and the first failure.
class SetWriter {
  public:
    // lead_ grows with the thread count: with 8 jobs, a thread may start up to 32 indices past
    // written_.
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
            // fetch_add hands out each index exactly once. A thread that draws an index past the
            // end returns without waiting.
            const std::uint64_t index = next_.fetch_add(1);
            if (index >= set_.Size() || !WaitForTurn(index)) {
                return;
            }
            FinishedRow row;
            try {
                row = WriteSetStimulus(renderer, command_, set_, files_, index);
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
            // The 100 ms timeout redraws the progress bar even when no thread signals; the loop
            // leaves the workers to join.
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
        // Only the first failure is kept; later Fail calls just wake the waiters again.
        if (!failure_) {
            failure_ = std::move(failure);
        }
        changed_.notify_all();
    }

  private:
    bool WaitForTurn(std::uint64_t index) {
        std::unique_lock lock(mutex_);
        // A thread starts index only when index < written_ + lead_. For example, with written_ 5
        // and lead_ 8, index 12 may start but index 13 waits.
        changed_.wait(lock, [&] { return index < written_ + lead_ || failure_; });
        return !failure_;
    }

    void Finish(std::uint64_t index, FinishedRow row) {
        std::lock_guard lock(mutex_);
        waiting_.emplace(index, std::move(row));
        try {
            // The map is ordered by index, so rows are flushed while the smallest waiting index
            // equals written_. With waiting_ {6, 7, 9} and written_ 6, rows 6 and 7 are appended,
            // then the loop stops at 9 with written_ 8.
            for (auto first = waiting_.begin(); first != waiting_.end() && first->first == written_;
                 first = waiting_.erase(first)) {
                if (!first->second.warning.empty()) {
                    ReportWarning(errors_, first->second.warning);
                }
                manifest_.Append(first->second.row);
                ++written_;
            }
        } catch (const std::exception& error) {
            // mutex_ is already held here, so the failure is set directly; calling Fail would lock
            // it a second time.
            failure_ = SetFailure{error.what(), kExitWriteFailed};
        }
        // A larger written_ can let threads blocked in WaitForTurn start, and it lets Wait return.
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
    // Rows finished ahead of written_; their number is bounded by lead_.
    std::map<std::uint64_t, FinishedRow> waiting_;
    std::optional<SetFailure> failure_;
};

unsigned JobCount(const RenderCommand& command) {
    if (command.jobs != 0) {
        return command.jobs;
    }
    // hardware_concurrency may return 0, in which case one thread is used.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

void WriteSetStimuli(const RenderCommand& command, const StimulusSet& set, const SetFiles& files,
                     ManifestScratch& manifest, bool showProgress, std::ostream& errors) {
    // The thread count is capped at the set's size and is never below 1, even for an empty set.
    const unsigned jobs = static_cast<unsigned>(
        std::min<std::uint64_t>(JobCount(command), std::max<std::uint64_t>(set.Size(), 1)));
    SetWriter writer(command, set, files, manifest, jobs, errors);
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 0; i < jobs; ++i) {
            // Each thread holds a reference to writer. This is sound because every thread is
            // joined before writer leaves scope.
            threads.emplace_back([&writer] { writer.Work(); });
        }
    } catch (const std::system_error& error) {
        writer.Fail({std::string("no thread to render on: ") + error.what(), kExitWriteFailed});
    }
    std::optional<ProgressBar> progress;
    if (showProgress) {
        progress.emplace(errors, set.Size());
    }
    // Wait returns as soon as a failure is set, but join still lets each thread end after its
    // current stimulus.
    writer.Wait(progress ? &*progress : nullptr);
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (writer.Failure()) {
        throw *writer.Failure();
    }
}

}  // namespace kestrin
