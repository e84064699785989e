#pragma once

// The conditions of a summary of constant-stimuli or staircase files: the psychometric fit of
// each participant's answers per condition, pooled over participants, with the tallies, curves
// and staircase tracks the plots draw. What the statistics are is said in session_summary.h.

#include <span>
#include <vector>

#include "experiment/results_reader.h"
#include "experiment/session_summary.h"

namespace kestrin {

// files: of one forced-choice method and one plan, each with answers, checked as Summarize
// checks them. pooled: several participants.
std::vector<ConditionSummary> ForcedChoiceConditions(std::span<const ResultsFile* const> files,
                                                     bool pooled);

}  // namespace kestrin
