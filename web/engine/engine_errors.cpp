#include "engine_errors.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kestrin::web {

using emscripten::val;

LastError lastError;

std::string NumberText(double value) {
    if (value == static_cast<double>(static_cast<std::int64_t>(value)) && value > -9.007e15 &&
        value < 9.007e15) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    if (value != value) {
        return "NaN";
    }
    if (value > 1e308 || value < -1e308) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%.15g", value);
    return digits.data();
}

Status Fail(Status status, std::string message, std::string field) {
    lastError = {status, std::move(message), std::move(field), {}};
    return status;
}

Status OutOfMemory(const std::string& what, std::string field) {
    return Fail(kOutOfMemory, what + ": too large to read into memory", std::move(field));
}

int LastErrorStatus() {
    return lastError.status;
}

// Whether this module's memory can take a block of bytes more, so that a text that large can be
// handed in: embind's copy of a text into this memory does not check its allocation.
bool CanHold(double bytes) {
    if (!(bytes >= 0 && bytes < 4294967296.0)) {
        return false;
    }
    void* block = std::malloc(static_cast<std::size_t>(bytes));
    std::free(block);
    return block != nullptr;
}

std::string LastErrorMessage() {
    return lastError.message;
}

std::string LastErrorField() {
    return lastError.field;
}

val LastErrorPlace() {
    val place = val::object();
    place.set("line", static_cast<std::uint32_t>(lastError.place.line));
    place.set("column", static_cast<std::uint32_t>(lastError.place.column));
    return place;
}

}  // namespace kestrin::web
