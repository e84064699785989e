// Results lines as kestrin-session writes them, of any method of the table: the header, and one
// record's line with the method's cells, refused when it is a record the session would never
// write.
#pragma once

#include <emscripten/val.h>

#include <string>

namespace kestrin::web {

// The header of a new file of the method named; null for a name that is no method's.
emscripten::val HeaderLine(const std::string& method);
// One results line; values holds the thirteen drawn values in the order of fieldNames, cells the
// texts of the method's columns in the table's order.
emscripten::val RecordLine(const std::string& participant, double trial, double condition,
                           const emscripten::val& values, const std::string& response, double rtMs,
                           const std::string& time, const std::string& seed,
                           const std::string& plan, double plannedTrials, const std::string& method,
                           const emscripten::val& cells);

}  // namespace kestrin::web
