/*
 * Reads session plans and the built-in design into rows of field objects for JavaScript, builds a
 * session's trial order from a seed, and computes a SHA-256 of bytes handed in through a fixed
 * buffer. Hashing needs a set order of calls. DigestStart begins a digest. For each chunk, the
 * JavaScript side writes into the view DigestChunk returns and then calls DigestUpdate with the
 * byte count. DigestHex returns the hex and ends the digest. DigestUpdate and DigestHex use the
 * digest without checking it, so DigestStart must come first.
 */
#include "plan_bindings.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "engine_errors.h"
#include "experiment/session_arguments.h"
#include "experiment/session_plan.h"
#include "experiment/session_run.h"
#include "experiment/trial_order.h"
#include "export/sha256.h"
#include "field_bindings.h"
#include "seed_digits.h"

namespace kestrin::web {
namespace {

// A digest of bytes the JavaScript side hands over a chunk at a time through the chunk's view,
// so that a plan of any size needs no copy of it in this module's memory.
std::array<std::uint8_t, 1 << 16> digestChunk;
// Holds a value only between DigestStart and DigestHex.
std::optional<Sha256> digest;

}  // namespace

using emscripten::val;

// Each plan row goes through DrawnParams into a field object. A plan error also records its place.
// Running out of memory is reported against the source. Every failure returns null.
val ReadPlan(const std::string& csvText, const std::string& source) {
    try {
        val rows = val::array();
        for (const FieldTexts& fields : ReadSessionPlanText(csvText, source)) {
            rows.call<void>("push", FieldObject(DrawnParams(fields)));
        }
        return rows;
    } catch (const EPlanError& error) {
        Fail(kBadInput, error.what());
        lastError.place = error.Place();
    } catch (const EPlanCellError& error) {
        Fail(kBadInput, error.what());
        lastError.place = error.Place();
    } catch (const std::bad_alloc&) {
        OutOfMemory(source);
    }
    return val::null();
}

val BuiltinPlanRows() {
    val rows = val::array();
    for (const FieldTexts& fields : BuiltinPlan().conditions) {
        rows.call<void>("push", FieldObject(DrawnParams(fields)));
    }
    return rows;
}

std::string BuiltinPlanName() {
    return BuiltinPlan().digest;
}

// The session's bounds, with its words: repeats from 1 to kMaxRepeats (as --repeats) and at most
// kMaxTrials trials.
val TrialOrderOf(double conditionCount, double repeats, const std::string& seed) {
    // The negated tests also refuse NaN. A whole number is checked by a round trip through size_t:
    // 2.5 becomes 2, which differs from 2.5, so it fails.
    if (!(repeats >= 1 && repeats <= static_cast<double>(kMaxRepeats)) ||
        repeats != static_cast<double>(static_cast<std::size_t>(repeats))) {
        Fail(kOutOfRange,
             MessagePattern(
                 Translatable("SessionArguments", "%1: '%2' is not a whole number from %3 to %4"),
                 {std::string("--repeats"), NumberText(repeats), std::string("1"),
                  std::to_string(kMaxRepeats)})
                 .English());
        return val::null();
    }
    // 0, a negative number, NaN and fractions all fail here.
    if (!(conditionCount >= 1) ||
        conditionCount != static_cast<double>(static_cast<std::uint64_t>(conditionCount))) {
        Fail(kOutOfRange, "the number of conditions must be a whole number from 1 up, not " +
                              NumberText(conditionCount));
        return val::null();
    }
    // A count times repeats above kMaxTrials is refused, tested as count greater than kMaxTrials
    // divided by repeats. With 2 repeats, at most half of kMaxTrials conditions pass.
    if (conditionCount > static_cast<double>(kMaxTrials) / repeats) {
        Fail(kOutOfRange, NumberText(conditionCount) + " conditions × " + NumberText(repeats) +
                              " repeats make " + NumberText(conditionCount * repeats) +
                              " trials, more than a session may have (" +
                              std::to_string(kMaxTrials) + ")");
        return val::null();
    }
    // The seed is read only after the bounds pass, so a bound's message takes precedence over a
    // seed's.
    const std::optional<std::uint64_t> value = ReadSeed(seed);
    if (!value) {
        SeedFailure(seed);
        return val::null();
    }
    const std::vector<std::size_t> order = TrialOrder(static_cast<std::size_t>(conditionCount),
                                                      static_cast<std::size_t>(repeats), *value);
    val result = val::array();
    for (const std::size_t condition : order) {
        result.call<void>("push", static_cast<std::uint32_t>(condition));
    }
    return result;
}

val DigestChunk() {
    return val(emscripten::typed_memory_view(digestChunk.size(), digestChunk.data()));
}

void DigestStart() {
    digest.emplace();
}

// The count is clamped to the buffer's 65536 bytes, so a larger count hashes the whole buffer
// once.
void DigestUpdate(std::uint32_t byteCount) {
    digest->Update(
        std::span(digestChunk.data(), std::min<std::size_t>(byteCount, digestChunk.size())));
}

// Resetting means a new digest needs DigestStart again.
std::string DigestHex() {
    std::string hex = digest->HexDigest();
    digest.reset();
    return hex;
}

}  // namespace kestrin::web
