#include "seed_digits.h"

#include <charconv>
#include <system_error>

#include "engine_errors.h"
#include "stimulus/quoted_text.h"

namespace kestrin::web {

// A seed as the JavaScript side passes it: its decimal digits.
std::optional<std::uint64_t> ReadSeed(const std::string& digits) {
    std::uint64_t seed = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, seed);
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seed;
}

// A seed text the engine refuses, quoted as every message quotes a text.
void SeedFailure(const std::string& seed) {
    Fail(kOutOfRange,
         "the seed '" + QuotedText(seed) + "' is not a decimal integer from 0 to 2^64-1");
}

}  // namespace kestrin::web
