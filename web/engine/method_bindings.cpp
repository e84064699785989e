/*
 * Turns the engine's method table and the method of adjustment's rules into the arrays and objects
 * JavaScript reads, and JavaScript's arrays back into the engine's types. Each call that can fail
 * records the message through Fail and returns null or nothing. ConditionTexts converts a plan's
 * conditions into rows of field texts, and AdjustmentStartsOf checks its seed, then its
 * conditions, then its order before it asks the engine for start lengths. The step and response
 * calls rebuild an AdjustmentState from the length and steps the JavaScript side keeps between
 * calls.
 */
#include "method_bindings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine_errors.h"
#include "experiment/adjustment.h"
#include "experiment/method_table.h"
#include "seed_digits.h"
#include "stimulus/field_names.h"
#include "stimulus/field_texts.h"

namespace kestrin::web {
namespace {

using emscripten::val;

// Any column type other than Integer is reported as "text".
const char* TypeName(ColumnType type) {
    return type == ColumnType::Integer ? "integer" : "text";
}

val TextArray(const std::vector<std::string>& texts) {
    val array = val::array();
    for (const std::string& text : texts) {
        array.call<void>("push", text);
    }
    return array;
}

}  // namespace

// Each value is read as an int32, written as decimal text and checked by AssignCheckedFieldText.
// The first refused value stops the conversion, with the condition counted from 1: a refusal in
// row 0 reads "condition 1: ...". An empty array gives an empty vector, not a failure.
std::optional<std::vector<FieldTexts>> ConditionTexts(const val& conditions) {
    std::vector<FieldTexts> rows(conditions["length"].as<std::size_t>());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const val values = conditions[row];
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const auto field = static_cast<Field>(i);
            try {
                AssignCheckedFieldText(rows[row], field,
                                       std::to_string(values[i].as<std::int32_t>()));
            } catch (const EFigureKindError& error) {
                Fail(kOutOfRange, "condition " + std::to_string(row + 1) + ": " + error.what(),
                     std::string(FieldName(field)));
                return std::nullopt;
            }
        }
    }
    return rows;
}

// One object per entry of kMethodSpecs, in table order, each with its columns' names and types in
// the table's column order.
val Methods() {
    val methods = val::array();
    for (const MethodSpec& spec : kMethodSpecs) {
        val columns = val::array();
        for (const MethodColumn& column : spec.columns) {
            val entry = val::object();
            entry.set("name", std::string(column.name));
            entry.set("type", std::string(TypeName(column.type)));
            columns.call<void>("push", entry);
        }
        val method = val::object();
        method.set("name", std::string(spec.name));
        method.set("englishName", std::string(spec.englishName));
        method.set("japaneseName", std::string(spec.japaneseName));
        method.set("columns", columns);
        method.set("comparisonFromPlan", spec.comparisonFromPlan);
        method.set("keys", std::string(spec.keys));
        method.set("englishInstruction", std::string(spec.englishInstruction));
        method.set("japaneseInstruction", std::string(spec.japaneseInstruction));
        methods.call<void>("push", method);
    }
    return methods;
}

val AdjustmentStartsOf(const val& conditions, const val& order, const std::string& seed) {
    const std::optional<std::uint64_t> seedValue = ReadSeed(seed);
    if (!seedValue) {
        SeedFailure(seed);
        return val::null();
    }
    const std::optional<std::vector<FieldTexts>> converted = ConditionTexts(conditions);
    if (!converted) {
        return val::null();
    }
    const std::vector<FieldTexts>& rows = *converted;
    // Each entry must name a condition below the count. With 3 conditions, an entry of 3 fails,
    // and the message gives that trial's position counted from 1.
    std::vector<std::size_t> trials(order["length"].as<std::size_t>());
    for (std::size_t trial = 0; trial < trials.size(); ++trial) {
        trials[trial] = order[trial].as<std::size_t>();
        if (trials[trial] >= rows.size()) {
            Fail(kOutOfRange, "the order's trial " + std::to_string(trial + 1) +
                                  " names condition " + std::to_string(trials[trial]) +
                                  ", and there are " + std::to_string(rows.size()) + " (0-based)");
            return val::null();
        }
    }
    val starts = val::array();
    for (const std::int32_t start : AdjustmentStarts(rows, trials, *seedValue)) {
        starts.call<void>("push", start);
    }
    return starts;
}

// ApplyStep changes the state in place, so the result carries the length and steps after the call
// whether or not the step was applied.
val ApplyStepOf(std::int32_t length, const std::string& steps, std::int32_t step) {
    AdjustmentState state{length, steps};
    const bool applied = ApplyStep(state, step);
    val result = val::object();
    result.set("applied", applied);
    result.set("length", state.length);
    result.set("steps", state.steps);
    return result;
}

val AdjustmentResponseOf(std::int32_t start, std::int32_t length, const std::string& steps,
                         double adjustMs) {
    // The milliseconds are truncated toward zero by the cast to int64.
    const Response response =
        AdjustmentResponse(start, {length, steps}, static_cast<std::int64_t>(adjustMs));
    val result = val::object();
    result.set("text", response.text);
    result.set("value", response.value);
    result.set("cells", TextArray(response.methodCells));
    return result;
}

}  // namespace kestrin::web
