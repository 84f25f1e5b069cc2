#include <gtest/gtest.h>

#include "engine/Headless.h"
#include "game/shell/SpriteCache.h"

namespace qm::test {
namespace {

// 16x16 pictures: 1 KiB each.
SpritePtr Picture(const std::string& name) { return MemoryImageLoader::Make(name, 16, 16); }

TEST(SpriteCache, KeepsTheMostRecentPicturesWithinItsBudget) {
    SpriteCache cache(3 * 1024);
    for (const char* name : {"a", "b", "c"}) cache.Put(name, Picture(name));
    EXPECT_EQ(cache.heldBytes(), 3u * 1024);
    EXPECT_TRUE(cache.Find("a").known);  // "a" is the most recent now, "b" the oldest
    cache.Put("d", Picture("d"));
    EXPECT_EQ(cache.heldBytes(), 3u * 1024);
    // "b" was let go, and nothing else holds it: it must be asked of the sources again.
    EXPECT_FALSE(cache.Find("b").known);
    for (const char* name : {"a", "c", "d"}) EXPECT_TRUE(cache.Find(name).known) << name;
}

TEST(SpriteCache, APictureStillShownIsFoundAgainWithoutAReload) {
    SpriteCache cache(1024);
    SpritePtr shown = Picture("shown");
    cache.Put("shown", shown);
    cache.Put("other", Picture("other"));  // pushes "shown" out of the budget
    auto again = cache.Find("shown");
    ASSERT_TRUE(again.known);
    EXPECT_EQ(again.sprite, shown);  // the same texture, not a second copy of it
    shown.reset();
    again.sprite.reset();
    cache.Put("third", Picture("third"));
    EXPECT_FALSE(cache.Find("shown").known);  // nothing shows it: its memory is gone
}

TEST(SpriteCache, MissesStayUntilForgottenAndCostNothing) {
    SpriteCache cache(0);
    cache.Put("missing", nullptr);
    cache.Put("big", Picture("big"));  // larger than the budget alone: kept while it is the newest
    EXPECT_EQ(cache.heldBytes(), 1024u);
    auto miss = cache.Find("missing");
    EXPECT_TRUE(miss.known);
    EXPECT_EQ(miss.sprite, nullptr);
    cache.ForgetMisses();
    EXPECT_FALSE(cache.Find("missing").known);
    EXPECT_TRUE(cache.Find("big").known);
}

TEST(SpriteCache, ALowerBudgetLetsGoAtOnce) {
    SpriteCache cache;
    for (const char* name : {"a", "b", "c", "d"}) cache.Put(name, Picture(name));
    cache.SetBudget(2 * 1024);
    EXPECT_EQ(cache.heldBytes(), 2u * 1024);
    EXPECT_FALSE(cache.Find("a").known);
    EXPECT_TRUE(cache.Find("d").known);
}

}  // namespace
}  // namespace qm::test
