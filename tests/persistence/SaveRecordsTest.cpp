/*
 * Checks how a NodesV2 record is copied and which values its defaults and death counters take. The
 * copy constructor has three uses: a full copy, a snapshot without path fields, and a restore that
 * combines a snapshot with the paths of a live record. The copy tests start from one filled record
 * and check what each use keeps, drops or takes from elsewhere. Another test changes a copy at
 * every depth to prove that the two records share no containers.
 */
#include "game/persistence/SaveRecords.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Gives the nested snapshot an opened path, 9, which a copy must drop, so the tests can tell
// copying a snapshot from merely assigning it.
NodesV2 Filled() {
    NodesV2 n;
    n.Parameters = {5, 3};
    n.OpenedPaths = {1, 2};
    n.NewOpenedPaths = {2};
    n.NewClosedPaths = {4};
    n.Items = {7};
    n.StatsProgress.set(3, 2);
    n.NewDeathTextNums.set(1, NewStatScript(0, {5}));
    n.DeathTextNums.set(2, StatScript(1, 9));
    n.EventNumChangeWhenCharacteristicX[1].set(0, 40);
    n.HeroNewDescription[2] = {1, 3};
    n.FlagProgressData = {"12", "0", "0", "0", "0", "0", "", ""};
    n.DieCount = 4;
    n.LastPath = 2;
    n.NewMapPath = 3;
    NodesV2 snap;
    snap.Items = {1};
    snap.OpenedPaths = {9};
    n.PathData.set(1, snap);
    return n;
}

TEST(NodesV2Copy, FullCopyKeepsPathsAndSnapshotsButNoSummary) {
    NodesV2 src = Filled();
    NodesV2 copy(src, true, false);
    EXPECT_FALSE(copy.SavesData.has_value());
    EXPECT_EQ(copy.OpenedPaths, src.OpenedPaths);
    EXPECT_EQ(copy.NewOpenedPaths, src.NewOpenedPaths);
    ASSERT_EQ(copy.PathData.size(), 1u);
    // Snapshots are copied as snapshots: they hold no opened paths of their own.
    EXPECT_TRUE(copy.PathData.find(1)->OpenedPaths.empty());
    EXPECT_EQ(copy.PathData.find(1)->Items, (std::vector<int>{1}));
    EXPECT_EQ(copy.NewDeathTextNums, src.NewDeathTextNums);
    EXPECT_EQ(copy.DeathTextNums, src.DeathTextNums);
    EXPECT_EQ(copy.EventNumChangeWhenCharacteristicX, src.EventNumChangeWhenCharacteristicX);
    EXPECT_EQ(copy.FlagProgressData, src.FlagProgressData);
    EXPECT_EQ(copy.NewMapPath, 3);
    EXPECT_EQ(copy.DieCount, 4);
}

TEST(NodesV2Copy, SnapshotHasNoPathFields) {
    NodesV2 snap(Filled(), false, true);
    EXPECT_TRUE(snap.OpenedPaths.empty());
    EXPECT_TRUE(snap.NewOpenedPaths.empty());
    EXPECT_TRUE(snap.PathData.empty());
    // Only the opened paths, the newly opened ones and the snapshots are left out; the newly
    // closed paths stay in a snapshot.
    EXPECT_EQ(snap.NewClosedPaths, (std::vector<int>{4}));
    EXPECT_EQ(snap.Items, (std::vector<int>{7}));
}

TEST(NodesV2Copy, RestoreTakesPathsFromTheLiveRecord) {
    NodesV2 snapshot(Filled(), false, true);  // taken before later paths opened
    NodesV2 live = Filled();
    live.OpenedPaths = {1, 2, 5};
    live.PathData.set(5, NodesV2{});
    live.Items = {99};
    NodesV2 restored(snapshot, false, false, &live);
    EXPECT_EQ(restored.OpenedPaths, (std::vector<int>{1, 2, 5}));
    // Snapshots 1 and 5 both come from the live record, as the snapshot being restored holds none.
    EXPECT_EQ(restored.PathData.size(), 2u);
    EXPECT_EQ(restored.Items, (std::vector<int>{7}));  // everything else from the snapshot
}

TEST(NodesV2Copy, CopiesShareNothingWithTheSource) {
    NodesV2 src = Filled();
    NodesV2 copy(src, true, false);
    copy.NewDeathTextNums.find(1)->Value.push_back(8);
    copy.EventNumChangeWhenCharacteristicX.find(1)->set(0, 1);
    copy.HeroNewDescription.find(2)->push_back(4);
    copy.PathData.find(1)->Items.push_back(2);
    copy.StatsProgress.set(3, 9);
    EXPECT_EQ(src.NewDeathTextNums.find(1)->Value, (std::vector<int>{5}));
    EXPECT_EQ(*src.EventNumChangeWhenCharacteristicX.find(1)->find(0), 40);
    EXPECT_EQ(*src.HeroNewDescription.find(2), (std::vector<int>{1, 3}));
    EXPECT_EQ(src.PathData.find(1)->Items, (std::vector<int>{1}));
    EXPECT_EQ(*src.StatsProgress.find(3), 2);
}

TEST(SaveRecords, DefaultsAndDeathCounterCaps) {
    NodesV2 n;
    EXPECT_EQ(n.LastPath, 1);
    ASSERT_TRUE(n.SavesData.has_value());
    EXPECT_EQ(n.SavesData->ChapterNum, -1);
    // The summary has its own path number, which starts at 0 although the record's LastPath starts
    // at 1.
    EXPECT_EQ(n.SavesData->LastPath, 0);
    // One below the cap, so the first death reaches 100 and the second must leave it there. The
    // profile counter does the same at 1000.
    n.DieCount = 99;
    n.AddDeath();
    n.AddDeath();
    EXPECT_EQ(n.DieCount, 100);
    NodesDataV1 p;
    p.DieCount = 999;
    p.AddDeath();
    p.AddDeath();
    EXPECT_EQ(p.DieCount, 1000);
}

}  // namespace
}  // namespace qm
