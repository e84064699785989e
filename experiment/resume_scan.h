#pragma once

// Finds the session to resume in a results folder: the newest results file of the participant,
// plan and method (a file without the method column is magnitude estimation) that holds fewer
// trials than the session has and whose rows follow the order their seed gives; for staircases,
// the newest whose rows ResumeStaircases (staircase.h) accepts for the plan's shaft lengths, its
// seed and the session's staircase settings, and whose staircases have not all stopped. A file that
// records its planned trials must have planned as many as the session. Files are only read here,
// never changed. A file whose name carries the participant's name but that is no results file of
// this format is reported, with the reason.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "experiment/results_reader.h"
#include "experiment/session_run.h"
#include "stimulus/message_pattern.h"

namespace kestrin {

struct ResumeScan {
    std::optional<ResultsFile> unfinished;
    std::vector<MessagePattern> notResultsFiles;  // one per file, naming it and the reason
};

// The session has conditionCount * repeats trials. A file with only its header holds no answer
// (and no seed): there is nothing in it to resume, so it is passed over.
// Not for Method::Staircase, whose rows follow from the plan itself (throws
// std::invalid_argument): the form below.
ResumeScan ScanForResume(const std::string& folder, const std::string& participant,
                         const std::string& planDigest, std::size_t conditionCount,
                         std::size_t repeats, Method method);

// Any method: settings' participant, repeats (for staircases ignored), method and staircase
// settings, the plan's digest and rows.
ResumeScan ScanForResume(const std::string& folder, const SessionPlan& plan,
                         const SessionSettings& settings);

}  // namespace kestrin
