// The shuffled order: every condition once per repeat, never twice in a row, the same for the
// same seed on any standard library.
#include <gtest/gtest.h>

#include <algorithm>

#include "experiment/trial_order.h"

using namespace kestrin;

namespace {

TEST(TrialOrder, EachRepeatHoldsEveryConditionOnceAndNoneComesTwiceInARow) {
    for (const std::uint64_t seed : {0ULL, 1ULL, 42ULL, 18446744073709551615ULL}) {
        for (const std::size_t conditions : {2U, 3U, 16U}) {
            const std::vector<std::size_t> order = TrialOrder(conditions, 5, seed);
            ASSERT_EQ(order.size(), conditions * 5);
            for (std::size_t block = 0; block < 5; ++block) {
                std::vector<std::size_t> shown(order.begin() + block * conditions,
                                               order.begin() + (block + 1) * conditions);
                std::sort(shown.begin(), shown.end());
                for (std::size_t i = 0; i < conditions; ++i) {
                    EXPECT_EQ(shown[i], i);
                }
            }
            for (std::size_t i = 1; i < order.size(); ++i) {
                EXPECT_NE(order[i], order[i - 1]) << "seed " << seed << ", trial " << i + 1;
            }
        }
    }
}

TEST(TrialOrder, SameSeedSameOrderAndMoreRepeatsOnlyAddToTheEnd) {
    const std::vector<std::size_t> two = TrialOrder(16, 2, 7);
    EXPECT_EQ(TrialOrder(16, 2, 7), two);
    const std::vector<std::size_t> three = TrialOrder(16, 3, 7);
    EXPECT_TRUE(std::equal(two.begin(), two.end(), three.begin()));
    EXPECT_NE(TrialOrder(16, 2, 8), two);
}

// Pinned: mt19937_64's output is fixed by the C++ standard and the draws are our own, so this
// order must come out on every platform. The values were computed by an independent
// implementation of the generator (checked against the standard's 10000th output) and of the
// draws described in trial_order.h. A change here changes the order of every recorded session.
TEST(TrialOrder, IsPortable) {
    EXPECT_EQ(TrialOrder(16, 2, 42),
              (std::vector<std::size_t>{7, 10, 11, 0,  2,  1, 3, 8, 9, 13, 4,  5,  15, 12, 14, 6,
                                        2, 5,  7,  13, 10, 9, 0, 1, 6, 4,  14, 11, 12, 15, 3,  8}));
}

TEST(TrialOrder, OneConditionRepeatsAsItMust) {
    EXPECT_EQ(TrialOrder(1, 3, 9), (std::vector<std::size_t>{0, 0, 0}));
}

TEST(UniformBelow, StaysBelowItsBound) {
    std::mt19937_64 generator(3);
    for (const std::uint64_t bound : {1ULL, 2ULL, 3ULL, 1000ULL, (1ULL << 63) + 1}) {
        for (int i = 0; i < 200; ++i) {
            EXPECT_LT(UniformBelow(generator, bound), bound);
        }
    }
}

}  // namespace
