// Results lines as kestrin-session writes them: the header, and one record's line, refused when it
// is a record the session would never write.
#pragma once

#include <emscripten/val.h>

#include <string>

namespace kestrin::web {

std::string HeaderLine();
// One results line; values holds the thirteen drawn values in the order of fieldNames.
emscripten::val RecordLine(const std::string& participant, double trial, double condition,
                           const emscripten::val& values, const std::string& response, double rtMs,
                           const std::string& time, const std::string& seed,
                           const std::string& plan, double plannedTrials);

}  // namespace kestrin::web
