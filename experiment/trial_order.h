#pragma once

// The order of a session's trials, reproducible from its seed on any platform and standard
// library: std::mt19937_64's output is fixed by the C++ standard, and the draws below use only
// that output (no std::shuffle or std::uniform_int_distribution, whose results differ between
// libraries).
//
// Each repeat is one block holding every condition once, shuffled by Fisher-Yates from the last
// position down. When a block would start with the condition that ended the block before, its
// first two trials swap; as a block holds each condition once, no condition then comes twice in a
// row (unavoidable only with a single condition). Blocks are drawn one after the other from one
// generator, so the order for n repeats is the start of the order for n + 1.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace kestrin {

// A draw in 0..bound-1 with every value equally likely: rejection of the generator's top
// partial range, then the remainder. bound must be at least 1.
std::uint64_t UniformBelow(std::mt19937_64& generator, std::uint64_t bound);

// A draw in [0, 1): the top 53 bits of one output, as a double holds them exactly.
double UnitDraw(std::mt19937_64& generator);

// The 0-based condition of each trial, conditionCount * repeats of them.
std::vector<std::size_t> TrialOrder(std::size_t conditionCount, std::size_t repeats,
                                    std::uint64_t seed);

}  // namespace kestrin
