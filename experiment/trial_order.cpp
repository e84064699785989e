#include "experiment/trial_order.h"

#include <numeric>
#include <utility>

namespace kestrin {

std::uint64_t UniformBelow(std::mt19937_64& generator, std::uint64_t bound) {
    // The largest multiple of bound that the 64-bit output holds, minus one: draws above it
    // would favour the small remainders.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound + 1) % bound;
    std::uint64_t draw = generator();
    while (draw > limit) {
        draw = generator();
    }
    return draw % bound;
}

double UnitDraw(std::mt19937_64& generator) {
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

std::vector<std::size_t> TrialOrder(std::size_t conditionCount, std::size_t repeats,
                                    std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    std::vector<std::size_t> order;
    order.reserve(conditionCount * repeats);
    std::vector<std::size_t> block(conditionCount);
    for (std::size_t repeat = 0; repeat < repeats; ++repeat) {
        std::iota(block.begin(), block.end(), std::size_t{0});
        for (std::size_t i = conditionCount; i > 1; --i) {
            const auto j = static_cast<std::size_t>(UniformBelow(generator, i));
            std::swap(block[i - 1], block[j]);
        }
        if (!order.empty() && conditionCount > 1 && block.front() == order.back()) {
            std::swap(block[0], block[1]);
        }
        order.insert(order.end(), block.begin(), block.end());
    }
    return order;
}

}  // namespace kestrin
