// The method table as JavaScript reads it (each method's names and the columns it adds to a
// results file), and the method of adjustment's rules: the start lengths of a session, one step
// of the observer's, and the response an adjustment makes.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stimulus/field_texts.h"

namespace kestrin::web {

emscripten::val Methods();
// Each condition's field values (in the order of fieldNames) as the plan row's texts; nothing
// (the last error set, naming the condition and field) for a value no field takes.
std::optional<std::vector<FieldTexts>> ConditionTexts(const emscripten::val& conditions);
// conditions: each condition's field values in the order of fieldNames; order: each trial's
// 0-based condition. null for a seed the engine refuses, or the wrong count of an order's
// condition (kestrin6_api.js checks the rest).
emscripten::val AdjustmentStartsOf(const emscripten::val& conditions, const emscripten::val& order,
                                   const std::string& seed);
// { applied, length, steps } after one step from length with steps taken so far.
emscripten::val ApplyStepOf(std::int32_t length, const std::string& steps, std::int32_t step);
// { text, value, cells }: the response cell and the method's cells, in table order.
emscripten::val AdjustmentResponseOf(std::int32_t start, std::int32_t length,
                                     const std::string& steps, double adjustMs);

}  // namespace kestrin::web
