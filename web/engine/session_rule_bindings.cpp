/*
 * Turns the session's rules for answers and participant IDs into JavaScript objects. Each function
 * runs the engine's own check and passes its outcome on as plain fields. If memory runs out during
 * a check, the function records the kept error and returns null. Neither function holds state
 * between calls.
 */
#include "session_rule_bindings.h"

#include <new>
#include <optional>

#include "engine_errors.h"
#include "experiment/answer_text.h"
#include "experiment/participant_id.h"
#include "experiment/utf8_text.h"

namespace kestrin::web {
namespace {

// Gives each ID problem the word the JavaScript side reads. NotAllowed breaks out to the final
// return, so it, and any value outside the listed cases, reads as notAllowed.
const char* ProblemName(IdProblem problem) {
    switch (problem) {
        case IdProblem::None:
            return "none";
        case IdProblem::Empty:
            return "empty";
        case IdProblem::NotUtf8:
            return "notUtf8";
        case IdProblem::PathSeparator:
            return "pathSeparator";
        case IdProblem::Blank:
            return "blank";
        case IdProblem::Control:
            return "control";
        case IdProblem::TooLong:
            return "tooLong";
        case IdProblem::FormulaStart:
            return "formulaStart";
        case IdProblem::NotAllowed:
            break;
    }
    return "notAllowed";
}

}  // namespace

using emscripten::val;

val AnswerOf(const std::string& text) {
    std::optional<Answer> answer;
    try {
        answer = ParseAnswer(text);
    } catch (const std::bad_alloc&) {
        OutOfMemory("the answer");
        return val::null();
    }
    // A text ParseAnswer refuses also yields null, but unlike the memory failure above it records
    // no error.
    if (!answer) {
        return val::null();
    }
    val result = val::object();
    result.set("text", answer->text);
    result.set("value", answer->value);
    return result;
}

val CheckParticipant(const std::string& id) {
    IdCheck check;
    try {
        check = CheckParticipantId(id);
    } catch (const std::bad_alloc&) {
        OutOfMemory("the participant ID");
        return val::null();
    }
    val result = val::object();
    result.set("ok", check.problem == IdProblem::None);
    result.set("problem", std::string(ProblemName(check.problem)));
    result.set("maxBytes", static_cast<double>(kMaxParticipantIdBytes));
    // For these four problems character stays null; any other problem reports check.character
    // encoded as UTF-8.
    if (check.problem == IdProblem::None || check.problem == IdProblem::Empty ||
        check.problem == IdProblem::NotUtf8 || check.problem == IdProblem::TooLong) {
        result.set("character", val::null());
    } else {
        result.set("character", EncodeUtf8(check.character));
    }
    return result;
}

}  // namespace kestrin::web
