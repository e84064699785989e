// The engine's entry points for JavaScript, through embind, each from the file of its job: the
// fields and drawings' input (field_bindings), the pixels (pixel_bindings), plans and trial orders
// (plan_bindings), the participant's answers and IDs (session_rule_bindings), results lines
// (results_bindings), the method table and adjustment's rules (method_bindings), the
// forced-choice methods' order, staircases and fit (forced_choice_bindings), and the last error
// every call leaves (engine_errors). Each call reports failure by a status and leaves the
// message in the last error, so that no C++ exception crosses into JavaScript; kestrin6_api.js
// turns the statuses into the errors a JavaScript caller expects. Rasters and files are handed
// over as views of this module's memory, valid until the next call, which the JavaScript side
// copies at once.

#include <emscripten/bind.h>

#include "engine_errors.h"
#include "field_bindings.h"
#include "forced_choice_bindings.h"
#include "method_bindings.h"
#include "pixel_bindings.h"
#include "plan_bindings.h"
#include "results_bindings.h"
#include "session_rule_bindings.h"

EMSCRIPTEN_BINDINGS(kestrin6) {
    using namespace kestrin::web;
    emscripten::function("fieldNames", &FieldNames);
    emscripten::function("defaults", &Defaults);
    emscripten::function("resetFields", &ResetFields);
    emscripten::function("setFieldNumber", &SetFieldNumber);
    emscripten::function("setFieldText", &SetFieldText);
    emscripten::function("drawRgba", &DrawRgba);
    emscripten::function("drawBmp", &DrawBmp);
    emscripten::function("handedOver", &HandedOver);
    emscripten::function("lastErrorStatus", &LastErrorStatus);
    emscripten::function("canHold", &CanHold);
    emscripten::function("lastErrorMessage", &LastErrorMessage);
    emscripten::function("lastErrorField", &LastErrorField);
    emscripten::function("lastErrorPlace", &LastErrorPlace);
    emscripten::function("parseInteger", &ParseInteger);
    emscripten::function("parseAnswer", &AnswerOf);
    emscripten::function("checkParticipant", &CheckParticipant);
    emscripten::function("readPlan", &ReadPlan);
    emscripten::function("builtinPlan", &BuiltinPlanRows);
    emscripten::function("builtinPlanName", &BuiltinPlanName);
    emscripten::function("trialOrder", &TrialOrderOf);
    emscripten::function("resultsHeaderLine", &HeaderLine);
    emscripten::function("resultsLine", &RecordLine);
    emscripten::function("digestChunk", &DigestChunk);
    emscripten::function("digestStart", &DigestStart);
    emscripten::function("digestUpdate", &DigestUpdate);
    emscripten::function("digestHex", &DigestHex);
    emscripten::function("methods", &Methods);
    emscripten::function("adjustmentStarts", &AdjustmentStartsOf);
    emscripten::function("applyStep", &ApplyStepOf);
    emscripten::function("adjustmentResponse", &AdjustmentResponseOf);
    emscripten::function("constantOrder", &ConstantOrderOf);
    emscripten::function("staircaseDefaults", &StaircaseDefaults);
    emscripten::function("staircaseStart", &StaircaseStart);
    emscripten::function("staircaseNext", &StaircaseNext);
    emscripten::function("staircaseAnswer", &StaircaseAnswer);
    emscripten::function("staircaseReversalPse", &StaircaseReversalPse);
    emscripten::function("staircaseEnd", &StaircaseEnd);
    emscripten::function("fitPsychometric", &FitPsychometricOf);
}
