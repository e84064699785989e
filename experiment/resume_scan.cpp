/*
 * Lists the participant's results files in a folder and reads them newest first. It keeps the
 * first that belongs to the same participant, plan identity and method and passes a test chosen by
 * method. For non-staircase methods the test rebuilds the trial order from the seed. For
 * staircases it replays the staircases. The two ScanForResume forms differ only in that test. A
 * file that cannot be read as results is recorded with its reason and the scan goes on.
 */
#include "experiment/resume_scan.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "experiment/session_plan.h"
#include "experiment/staircase.h"
#include "experiment/trial_order.h"
#include "stimulus/field_names.h"

namespace kestrin {
namespace {

constexpr std::string_view kSummarySuffix = ".summary.csv";

bool FollowsItsOrder(const ResultsFile& file, std::size_t conditionCount, std::size_t repeats) {
    // Scan passes only files with at least one trial, so front() exists; the whole order is
    // rebuilt from the first row's seed.
    const std::vector<std::size_t> order =
        TrialOrder(conditionCount, repeats, file.trials.front().seed);
    // A file that records its planned trials belongs to a session of exactly that many.
    const std::size_t planned = file.trials.front().plannedTrials;
    // Only a file with fewer rows than the order is unfinished: with 4 conditions and 3 repeats
    // the order has 12 entries, so a file of 12 rows is passed over.
    if (file.trials.size() >= order.size() || (planned != 0 && planned != order.size())) {
        return false;
    }
    for (std::size_t i = 0; i < file.trials.size(); ++i) {
        // Conditions are numbered from 1 in the file, while the order holds indices from 0.
        if (file.trials[i].condition != order[i] + 1) {
            return false;
        }
    }
    return true;
}

// Whether the staircases of the file's rows are those of this plan and settings, and run on.
bool StaircasesRunOn(const ResultsFile& file, const SessionPlan& plan,
                     const SessionSettings& settings) {
    std::vector<std::int32_t> shafts;
    // One shaft length per plan row, in plan order, is what ResumeStaircases replays the rows
    // against.
    for (const FieldTexts& row : plan.conditions) {
        shafts.push_back(FieldValue(DrawnParams(row), Field::ShaftLength));
    }
    const std::size_t planned = file.trials.front().plannedTrials;
    try {
        // Rows that these staircases cannot have produced make ResumeStaircases throw
        // EStaircaseRows, which counts here as not following rather than as an error.
        const StaircaseRun run = ResumeStaircases(shafts, file.trials.front().seed,
                                                  settings.staircase, StaircaseRows(file));
        // A planned count of 0 means the file does not record it, so only the run's own state is
        // checked.
        return !run.Finished() && (planned == 0 || planned == run.MaxTrialCount());
    } catch (const EStaircaseRows&) {
        return false;
    }
}

using Follows = std::function<bool(const ResultsFile&)>;

ResumeScan Scan(const std::string& folder, const std::string& participant,
                const std::string& planDigest, Method method, const Follows& follows) {
    ResumeScan scan;
    std::error_code error;
    std::vector<std::filesystem::path> ours;
    // A folder that cannot be listed sets error and yields no entries, so the result is an empty
    // scan rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The prefix is only a quick filter; a name is kept only when the owner parsed from it
        // equals the participant exactly.
        if (!name.starts_with(participant + "_") || name.ends_with(kSummarySuffix) ||
            !name.ends_with(".csv")) {
            continue;
        }
        const std::string owner = ParticipantOfFileName(name);
        if (owner.empty()) {
            scan.notResultsFiles.emplace_back(
                Translatable("ResumeScan", "%1: not named ID_YYYYMMDD-HHMMSS.csv"),
                std::vector<MessagePart>{entry.path().string()});
        } else if (owner == participant) {
            ours.push_back(entry.path());
        }
    }
    // The stamp in the name is the session's start: the newest sorts last.
    std::sort(ours.begin(), ours.end());
    // Every candidate is read even after a match, so each malformed file is still reported; only
    // the first passing file, newest first, is kept.
    for (auto path = ours.rbegin(); path != ours.rend(); ++path) {
        ResultsFile file;
        try {
            file = ReadResultsFile(path->string());
        } catch (const ENotResultsFile& problem) {
            scan.notResultsFiles.push_back(problem.Message());
            continue;
        }
        // A header-only file has no rows and so no seed to rebuild from; files of another
        // participant, plan or method are skipped without a report.
        if (file.trials.empty() || file.trials.front().participant != participant ||
            PlanIdentity(file.trials.front().plan) != PlanIdentity(planDigest) ||
            file.method != method) {
            continue;
        }
        if (!scan.unfinished && follows(file)) {
            scan.unfinished = std::move(file);
        }
    }
    return scan;
}

}  // namespace

ResumeScan ScanForResume(const std::string& folder, const std::string& participant,
                         const std::string& planDigest, std::size_t conditionCount,
                         std::size_t repeats, Method method) {
    if (method == Method::Staircase) {
        throw std::invalid_argument("staircase files resume by their plan's rows");
    }
    return Scan(folder, participant, planDigest, method, [&](const ResultsFile& file) {
        return FollowsItsOrder(file, conditionCount, repeats);
    });
}

ResumeScan ScanForResume(const std::string& folder, const SessionPlan& plan,
                         const SessionSettings& settings) {
    // Non-staircase methods go through the order-based form, with the plan's row count as the
    // condition count.
    if (settings.method != Method::Staircase) {
        return ScanForResume(folder, settings.participant, plan.digest, plan.conditions.size(),
                             settings.repeats, settings.method);
    }
    return Scan(folder, settings.participant, plan.digest, settings.method,
                [&](const ResultsFile& file) { return StaircasesRunOn(file, plan, settings); });
}

}  // namespace kestrin
