#include "experiment/resume_scan.h"

#include <algorithm>
#include <filesystem>

#include "experiment/session_plan.h"
#include "experiment/trial_order.h"

namespace kestrin {
namespace {

constexpr std::string_view kSummarySuffix = ".summary.csv";

bool FollowsItsOrder(const ResultsFile& file, std::size_t conditionCount, std::size_t repeats) {
    const std::vector<std::size_t> order =
        TrialOrder(conditionCount, repeats, file.trials.front().seed);
    // A file that records its planned trials belongs to a session of exactly that many.
    const std::size_t planned = file.trials.front().plannedTrials;
    if (file.trials.size() >= order.size() || (planned != 0 && planned != order.size())) {
        return false;
    }
    for (std::size_t i = 0; i < file.trials.size(); ++i) {
        if (file.trials[i].condition != order[i] + 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

ResumeScan ScanForResume(const std::string& folder, const std::string& participant,
                         const std::string& planDigest, std::size_t conditionCount,
                         std::size_t repeats, Method method) {
    ResumeScan scan;
    std::error_code error;
    std::vector<std::filesystem::path> ours;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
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
    for (auto path = ours.rbegin(); path != ours.rend(); ++path) {
        ResultsFile file;
        try {
            file = ReadResultsFile(path->string());
        } catch (const ENotResultsFile& problem) {
            scan.notResultsFiles.push_back(problem.Message());
            continue;
        }
        if (file.trials.empty() || file.trials.front().participant != participant ||
            PlanIdentity(file.trials.front().plan) != PlanIdentity(planDigest) ||
            file.method != method) {
            continue;
        }
        if (!scan.unfinished && FollowsItsOrder(file, conditionCount, repeats)) {
            scan.unfinished = std::move(file);
        }
    }
    return scan;
}

}  // namespace kestrin
