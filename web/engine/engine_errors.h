// How every entry point of the engine reports a failure: a status returned to JavaScript and the
// message (with the field, or a plan's place) kept as the last error, so that no C++ exception
// crosses into JavaScript; kestrin6_api.js turns the statuses into JavaScript errors.
#pragma once

#include <emscripten/val.h>

#include <string>

#include "export/stimulus_plan.h"

namespace kestrin::web {

// The outcome of a call, as kestrin6_api.js maps it to a JavaScript error.
enum Status : int {
    kOk = 0,
    kUnknownField = 1,  // TypeError
    kOutOfRange = 2,    // RangeError
    kNotAnInteger = 3,  // Error, with the field
    kBadInput = 4,      // Error (a plan, a seed)
    kOutOfMemory = 5,   // RangeError: a text too large for this module's memory
};

struct LastError {
    Status status = kOk;
    std::string message;
    std::string field;
    PlanPlace place;  // of a plan's error
};

extern LastError lastError;

// A number for a message: a whole one by its digits, any other as JavaScript would mostly write it.
std::string NumberText(double value);
Status Fail(Status status, std::string message, std::string field = {});
// Running out of memory, as kestrin-session words it for a plan.
Status OutOfMemory(const std::string& what, std::string field = {});

int LastErrorStatus();
std::string LastErrorMessage();
std::string LastErrorField();
emscripten::val LastErrorPlace();
// Whether this module's memory can take a block of bytes more, so that a text that large can be
// handed in: embind's copy of a text into this memory does not check its allocation.
bool CanHold(double bytes);

}  // namespace kestrin::web
