// A seed as the JavaScript side passes it, its decimal digits, and the refusal of one that is not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrin::web {

std::optional<std::uint64_t> ReadSeed(const std::string& digits);
// Keeps the refusal of a seed text as the last error.
void SeedFailure(const std::string& seed);

}  // namespace kestrin::web
