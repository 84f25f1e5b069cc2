// The main menu's first picture is planned before the scene exists, so that it can be decoded
// while the window opens. A plan that missed would cost start-up the decode and show nothing
// wrong, so only the plan's agreement with the built scene tells whether it works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/GameSceneSetup.h"
#include "engine/Headless.h"
#include "game/shell/MainScreenScript.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// Every picture is a sprite named after its whole file path, so a test sees which file it came from.
struct PathSprites : ImageLoader {
    SpritePtr Load(const fs::path& file) override {
        auto s = std::make_shared<Sprite>();
        s->name = file.string();
        s->width = s->height = 64;
        return s;
    }
};

struct Built {
    FixedTextMeasure measure;
    PathSprites images;
    FakeAudioDevice audio;
    std::unique_ptr<GameScene> scene;

    Built(const fs::path& pack, std::uint64_t seed) {
        GameSceneOptions o;
        o.pack = pack.string();
        o.seed = seed;
        GameSceneServices s;
        s.textMeasure = &measure;
        s.images = &images;
        s.audio = &audio;
        scene = BuildGameScene(o, s);
        scene->scene().Tick(1.0 / 60);  // the menu's Start, which picks, comes with the first frame
    }
    std::string Shown(Image* image) const { return image && image->sprite && image->node().activeSelf() ? image->sprite->name : ""; }
};

TEST(FirstScreen, ThePlanIsTheBackgroundTheBuiltMenuOpensOnWithItsFiles) {
    // The demo draws its weather's seed before the menu picks, so the plan must make that draw
    // too; over a dozen seeds each of its three sets comes up.
    const fs::path demo = fs::path(QM_SOURCE_DIR) / "games/demo";
    std::set<int> seen;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        FirstScreenPlan plan = PlanFirstScreen(demo, seed);
        Built built(demo, seed);
        MainScreenScript& menu = *built.scene->menu;
        ASSERT_TRUE(plan.menuBackground);
        EXPECT_EQ(*plan.menuBackground, menu._currentfonNum);
        seen.insert(*plan.menuBackground);
        // The three layers, back to front, are the files the menu shows.
        ASSERT_EQ(plan.pictures.size(), 3u);
        EXPECT_EQ(built.Shown(menu.BG1), plan.pictures[0].string());
        EXPECT_EQ(built.Shown(menu.BG1_Layer_2), plan.pictures[1].string());
        EXPECT_EQ(built.Shown(menu.BG1_Layer_1), plan.pictures[2].string());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(FirstScreen, APackWithOnePictureASetOrNoneIsPlannedAsItIsShown) {
    const fs::path pack = fs::temp_directory_path() / ("qm-first-screen-" + std::to_string(::getpid()));
    fs::remove_all(pack);
    // The demo's own files, its pictures seen through a link (only their names matter here).
    const fs::path demo = fs::path(QM_SOURCE_DIR) / "games/demo";
    fs::create_directories(pack);
    for (const auto& entry : fs::directory_iterator(demo))
        if (entry.path().filename() == "sprites")
            fs::create_directory_symlink(entry.path(), pack / "sprites");
        else
            fs::copy(entry.path(), pack / entry.path().filename(), fs::copy_options::recursive);
    auto writeMenu = [&](const std::string& fons, bool weather) {
        std::ifstream in(pack / "game.json");
        auto json = nlohmann::json::parse(in);
        json["MainScreenScript"]["Fons"] = nlohmann::json::parse(fons);
        if (!weather) json["GameCanvas"].erase("WeatherEffects");
        std::ofstream(pack / "game.json") << json.dump();
    };
    // Fon_11 is one picture; without weather the menu's draw is the build's first.
    writeMenu("[11, 4]", false);
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        FirstScreenPlan plan = PlanFirstScreen(pack, seed);
        Built built(pack, seed);
        ASSERT_TRUE(plan.menuBackground);
        EXPECT_EQ(*plan.menuBackground, built.scene->menu->_currentfonNum);
        ASSERT_EQ(plan.pictures.size(), 1u);
        EXPECT_EQ(built.Shown(built.scene->menu->BG1), plan.pictures[0].string());
    }
    writeMenu("[]", true);
    FirstScreenPlan none = PlanFirstScreen(pack, 1);
    EXPECT_FALSE(none.menuBackground);
    EXPECT_TRUE(none.pictures.empty());
    // A pack that does not read plans nothing; the build names what is wrong with it.
    EXPECT_TRUE(PlanFirstScreen(pack / "missing", 1).pictures.empty());
    fs::remove_all(pack);
}

}  // namespace
}  // namespace qm::app
