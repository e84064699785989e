#pragma once

// The conditions a session shows: the rows of a plan file (read with the plan rules of
// stimulus_plan.h, each row with ranges or lists as the rows it stands for, plan_sweeps.h; every
// cell checked before anything is shown), or the built-in design of
// every figure kind at fin angles 15, 30, 45 and 60 degrees with every other field at the
// window's default. Results files name the plan: a plan file by the SHA-256 of its bytes, the
// built-in design by "builtin:" and the SHA-256 of its rows, so that files of two built-in
// designs are never pooled or resumed as one. Files that say plain "builtin" were written
// before the design carried its digest, with the sixteen conditions of kPlainBuiltinIdentity.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stimulus/field_texts.h"

namespace kestrin {

// What results files written before the built-in design had a digest say for it.
inline constexpr const char* kBuiltinPlanName = "builtin";
inline constexpr std::string_view kBuiltinIdentityPrefix = "builtin:";

// The identity of the design those files were made with, fixed as they are: the figure kinds
// the table had when they were written, each at the four angles, as BuiltinIdentity gave it then
// (a past design, so it never follows the table). Today's design takes every kind of the table,
// so a new kind makes it another design.
inline constexpr std::string_view kPlainBuiltinIdentity =
    "builtin:3b5ad4da3e838b96be7926ada57005a1e3bc4ba76b54341e2de0f99854750141";

// The built-in design's fin angles, in the order each kind shows them.
inline constexpr auto kBuiltinFinAngles = std::to_array<const char*>({"15", "30", "45", "60"});

// "15, 30, 45, 60": the angles as the help lists them.
std::string BuiltinFinAngleList();

struct SessionPlan {
    std::vector<FieldTexts> conditions;  // in the plan's row order: condition 1, 2, ...
    std::string digest;                  // the file's SHA-256, or the built-in design's identity
};

// Kind by kind, in the order of the kinds' table, each at the four angles in increasing order;
// its digest is BuiltinIdentity of those rows, so a change of the design changes its identity.
SessionPlan BuiltinPlan();

// "builtin:" and the SHA-256 of the conditions as drawn, written as a plan file would be: a
// header line of the field names, then one line of values per condition, in order, each line
// ending in a line feed.
std::string BuiltinIdentity(std::span<const FieldTexts> conditions);

// A results file's plan cell as the plan it stands for: plain "builtin" is
// kPlainBuiltinIdentity, anything else itself.
std::string_view PlanIdentity(std::string_view recorded);

// A plan cell a results file may hold: 64 lowercase hex digits, "builtin:" and 64 of them, or
// plain "builtin".
bool IsPlanCell(std::string_view recorded);

// Throws EPlanError (shape, unreadable file, no data rows, ranges and lists that come to more
// than kMaxSweptConditions conditions) or EPlanCellError (a cell or a value of its range or list
// that does not convert, with the cell's line and column).
SessionPlan ReadSessionPlan(const std::string& path);

// The plan's conditions one at a time, in order, each handed to visit once read and checked,
// without the digest: ReadSessionPlan's reading for a plan too large to hold twice. Throws as
// ReadSessionPlan does.
void ForEachSessionCondition(const std::string& path,
                             const std::function<void(const FieldTexts&)>& visit);

// The conditions of a plan's text by the same rules, source naming it in the messages: what
// every front end that takes a plan's text reads.
std::vector<FieldTexts> ReadSessionPlanText(std::string_view text, const std::string& source);

}  // namespace kestrin
