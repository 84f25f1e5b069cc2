/*
 * Builds the clickable creatures of one travel map in a small scene and checks what a click does
 * to them. A click plays the animation and the sound, turns off the creature's click area until
 * the animation ends, and adds its number to a saved list the first time. The fixture must lay out
 * the maps and the region before building the creatures, and start the scene after that. The tests
 * then call the click handler directly and run frames to move the animation on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Animator.h"
#include "engine/World.h"
#include "game/maps/MapAnimObjectScript.h"
#include "game/maps/TravelMap.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

using maps::MapAnimObjectScript;

// mapNum and sound count from 1, and a sound of 0 means none. The position is in world units, not
// relative to the map.
maps::MapCreature Creature(int num, int mapNum, maps::Vec3 at, const char* anim, int sound) {
    maps::MapCreature c;
    c.AnimalNum = num;
    c.MapNum = mapNum;
    c.Position = at;
    c.Frames = {"Frog_1", "Frog_2"};
    c.Anim = anim;
    c.Sound = sound;
    c.Radius = 0.4f;
    return c;
}

struct MapCreatures : ShellFixture {
    maps::TravelMap map;
    Node* region = nullptr;
    std::vector<MapAnimObjectScript*> built;

    void SetUp() override {
        sprites.Add("Frog_1");
        sprites.Add("Frog_2");
        canvas.Sounds = {FakeAudioDevice::MakeClip("flip", 0.3f), FakeAudioDevice::MakeClip("click", 0.2f),
                         FakeAudioDevice::MakeClip("croak", 0.5f)};
        // Map 2 stands at x 30, so the creature at 32, 1 belongs at 2, 1 inside it. Creature 1 is
        // on the other map and must not be built.
        map.Maps.resize(2);
        map.Maps[1].Position = {30, 0, 0};
        map.Creatures = {Creature(2, 2, {32, 1, 0}, "hop", 3), Creature(1, 1, {1, 1, 0}, "hop", 3), Creature(5, 2, {28, -2, 0}, "fly", 0)};
        Node* world = game.scene.root().AddChild("World");
        world->worldRoot = true;
        game.scene.root().AddChild("Camera")->AddComponent<Camera>()->position = {30, 0};
        region = world->AddChild("Map_2");
        region->localPosition = {30, 0};
        // The last argument is an index from 0, so 1 selects the map that creatures name as number
        // 2.
        built = maps::BuildMapCreatures(game, *region, map, 1);
        game.storage.Connect(game.gm, game.lang, game.log, &prefs);
        StartScene();
        game.storage.NodesData.SoundVolume = 1;
    }
    // Plays until the creature's animation has ended.
    void PlayOut(float seconds) {
        // Counts 60 frames to a second and adds ten to pass the end: 0.8 seconds gives 58 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 10; ++i) Frame();
    }
    // Returns null while no list exists under key 1. The test for the key comes first because the
    // [] operator would otherwise create an empty list.
    const std::vector<int>* Found() {
        auto& progress = game.storage.NodesData.RandomDataProgress;
        return progress.contains(1) ? &progress[1] : nullptr;
    }
};

TEST_F(MapCreatures, OnlyTheMapsOwnCreaturesAreBuiltWhereThePointerFindsThem) {
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0]->AnimalNum, 2);
    EXPECT_EQ(built[1]->AnimalNum, 5);
    EXPECT_EQ(built[0]->node().localPosition, (Vec2{2, 1})) << "placed relative to its map";
    EXPECT_EQ(built[0]->Picture->sprite->name, "Frog_1");
    // The hover step's ray at the creature's place on screen meets its area first.
    Vec2 screen = game.scene.mainCamera->WorldToScreenPoint({32, 1});
    auto hits = game.scene.RaycastScreenPoint(screen);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(MapAnimObjectScript::Of(*hits.front()), built[0]);
    // One unit to the side is outside the area's radius of 0.4, so the ray meets nothing.
    EXPECT_TRUE(game.scene.RaycastScreenPoint(game.scene.mainCamera->WorldToScreenPoint({31, 1})).empty());
}

TEST_F(MapCreatures, TheFirstClickCountsAndSavesOnceAndTheAreaRestsUntilTheAnimationEnds) {
    MapAnimObjectScript* frog = built[0];
    // Setting up may already have committed, so saves are counted from here.
    const int commits = prefs.CommitCount();
    ASSERT_EQ(Found(), nullptr);
    frog->ClickObject();
    ASSERT_NE(Found(), nullptr);
    EXPECT_EQ(*Found(), (std::vector<int>{2}));
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    EXPECT_FALSE(frog->Area->enabled());
    Frame();
    Frame();
    EXPECT_TRUE(frog->Anim->IsInState("Scream"));
    EXPECT_EQ(canvas.soundPlayerCount(), 1u) << "its sound, number 3";
    // A second click while it plays does nothing.
    frog->ClickObject();
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
    PlayOut(0.8f);
    EXPECT_TRUE(frog->Area->enabled());
    EXPECT_TRUE(frog->Anim->IsInState("Idle"));
    EXPECT_NEAR(frog->node().Find("Pose")->localPosition.x, 0, 1e-5) << "back where it rests";
    EXPECT_NEAR(frog->node().Find("Pose")->localPosition.y, 0, 1e-5);
    // Clicked again later: it plays again, but it is already in the collection.
    frog->ClickObject();
    Frame();
    EXPECT_TRUE(frog->Anim->IsInState("Scream"));
    EXPECT_EQ(*Found(), (std::vector<int>{2}));
    EXPECT_EQ(prefs.CommitCount(), commits + 1);
}

TEST_F(MapCreatures, EveryCreatureJoinsTheCollectionOnceBesideOtherLists) {
    game.storage.NodesData.RandomDataProgress[4] = {9};
    game.storage.NodesData.RandomDataProgress[1] = {7};
    built[1]->ClickObject();
    built[0]->ClickObject();
    // Numbers are appended in the order of the clicks, 5 before 2, behind the 7 that was already
    // there.
    EXPECT_EQ(*Found(), (std::vector<int>{7, 5, 2}));
    EXPECT_EQ(game.storage.NodesData.RandomDataProgress[4], (std::vector<int>{9}));
}

TEST_F(MapCreatures, LeavingTheMapMidAnimationLeavesTheCreatureClickable) {
    MapAnimObjectScript* gull = built[1];
    gull->ClickObject();
    Frame();
    ASSERT_FALSE(gull->Area->enabled());
    // Hiding the region cuts the animation off before its end. If only the end could turn the area
    // back on, the creature would never be clickable again.
    region->SetActive(false);
    Frame();
    region->SetActive(true);
    Frame();
    EXPECT_TRUE(gull->Area->enabled());
    EXPECT_TRUE(gull->Anim->IsInState("Idle"));
    EXPECT_EQ(canvas.soundPlayerCount(), 0u) << "a creature without a sound stays silent";
}

TEST_F(MapCreatures, SetSoundPlaysTheNumberedSoundAtFullVolume) {
    built[0]->SetSound(3);
    int croaks = 0;
    // Voices are counted by clip name and only while playing, so other sounds cannot pass for the
    // croak.
    for (const auto& [voice, state] : audio.voices)
        if (state.clip && state.clip->name == "croak" && state.playing) {
            ++croaks;
            EXPECT_EQ(state.volume, 1.f);
        }
    EXPECT_EQ(croaks, 1);
    built[0]->SetSound(0);  // there is no sound 0
    // There are three clips, so 9 is past the end. Neither it nor 0 adds a player, and the count
    // stays at the one from sound 3.
    built[0]->SetSound(9);
    EXPECT_EQ(canvas.soundPlayerCount(), 1u);
}

}  // namespace
}  // namespace qm::test
