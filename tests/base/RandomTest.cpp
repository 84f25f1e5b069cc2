// The game's random source: a seed must draw the same numbers on every platform and standard
// library, so the mapping from the generator is fixed here by known values.
#include "base/Random.h"

#include <climits>
#include <set>

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Random, ASeedDrawsTheSameNumbersEverywhere) {
    Random r(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(r.Range(0, 10));
    std::vector<int> big;
    for (int i = 0; i < 3; ++i) big.push_back(r.Range(-1000000, 1000000));
    // Known values: a change here changes what every seeded game and transcript draws.
    EXPECT_EQ(draws, (std::vector<int>{8, 2, 0, 6, 4, 9, 8, 5}));
    EXPECT_EQ(big, (std::vector<int>{-313152, -790576, -76224}));
}

TEST(Random, RangesStayInsideTheirBoundsAtTheExtremes) {
    struct Case {
        int min, max;
    };
    for (const Case& c : {Case{INT_MIN, INT_MAX}, Case{INT_MIN, INT_MIN + 1}, Case{INT_MAX - 1, INT_MAX}, Case{-3, 2}, Case{5, 5}, Case{7, 3}}) {
        Random r(7);
        for (int i = 0; i < 1000; ++i) {
            int v = r.Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min) << "an empty range gives its lower end";
            } else {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            }
        }
    }
}

TEST(Random, EveryValueOfASmallRangeComesUp) {
    Random r(3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(r.Range(0, 7));
    EXPECT_EQ(seen.size(), 7u);
}

}  // namespace
}  // namespace qm
