// Plans as the session reads them (a plan's text, the built-in design), the trial order of a
// session, and the SHA-256 of a plan's bytes, handed in a chunk at a time.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <string>

namespace kestrin::web {

emscripten::val ReadPlan(const std::string& csvText, const std::string& source);
emscripten::val BuiltinPlanRows();
std::string BuiltinPlanName();
emscripten::val TrialOrderOf(double conditionCount, double repeats, const std::string& seed);

emscripten::val DigestChunk();
void DigestStart();
void DigestUpdate(std::uint32_t byteCount);
std::string DigestHex();

}  // namespace kestrin::web
