#include <gtest/gtest.h>

#include "base/IntList.h"
#include "base/OrderedMap.h"

namespace qm {
namespace {

TEST(IntList, GrowsPastInlineAndCopiesDeeply) {
    IntList a;
    std::vector<int> expected;
    for (int i = 0; i < 9; ++i) {
        a.push_back(i * 3 - 4);
        expected.push_back(i * 3 - 4);
        ASSERT_EQ(std::vector<int>(a), expected) << "after " << i + 1;
    }
    IntList b = a;
    b[0] = 100;
    EXPECT_EQ(a[0], -4);
    IntList c = std::move(b);
    EXPECT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0], 100);
    IntList small{1, 2};
    small = c;  // inline target takes a heap-sized list
    EXPECT_EQ(small, c);
    c = IntList{7};
    EXPECT_EQ(c, std::vector<int>{7});
}

TEST(OrderedMap, KeepsInsertionOrderAcrossTheIndexThreshold) {
    OrderedMap<int, int> m;
    std::vector<int> keys;
    for (int i = 0; i < 20; ++i) {
        int key = (i * 7) % 20;
        EXPECT_TRUE(m.insert(key, i));
        EXPECT_FALSE(m.insert(key, -1));  // existing keys are not replaced
        keys.push_back(key);
    }
    std::vector<int> seen;
    for (const auto& [k, v] : m) seen.push_back(k);
    EXPECT_EQ(seen, keys);
    // Erasing keeps the order of the rest and the index in step with it.
    EXPECT_TRUE(m.erase(keys[3]));
    EXPECT_FALSE(m.contains(keys[3]));
    for (std::size_t i = 4; i < keys.size(); ++i) EXPECT_EQ(*m.find(keys[i]), static_cast<int>(i));
    m[keys[3]] = 5;  // added back at the end
    EXPECT_EQ(m.begin()[static_cast<std::ptrdiff_t>(m.size() - 1)].first, keys[3]);
    OrderedMap<int, int> copy = m;
    copy.set(keys[0], 99);
    EXPECT_EQ(*m.find(keys[0]), 0);
}

}  // namespace
}  // namespace qm
