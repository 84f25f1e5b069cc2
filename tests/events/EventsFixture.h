// A headless game screen for the event-flow tests: a Game loaded from a fixture pack, its shell
// scene and the real game screen built on it, in-memory pictures and preferences, a silent audio
// device and a fixed random seed. Time passes only when a test steps frames.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Headless.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/endings/EndingsBuilder.h"
#include "game/events/BigCardScript.h"
#include "game/events/BugPanel.h"
#include "game/events/CardScript.h"
#include "game/events/GameScreenBuilder.h"
#include "game/events/ScrollPanelScript.h"
#include "game/events/UIScript.h"
#include "game/rules/GameController.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/ShellScene.h"

namespace qm::test {

struct NamedSprites : SpriteSource {
    std::map<std::string, SpritePtr> sprites;
    std::map<std::string, int> loads;  // Find's calls by name: the pictures decoded, in a real source
    void Add(const std::string& name) { sprites[name] = MemoryImageLoader::Make(name, 8, 8); }
    bool Has(const std::string& name) override { return sprites.contains(name); }
    SpritePtr Find(const std::string& name) override {
        ++loads[name];
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    }
};

inline std::string FixturePack(const std::string& name) { return std::string(QM_FIXTURES_DIR) + "/packs/" + name; }

struct EventsFixture : ::testing::Test {
    NamedSprites sprites;
    FakeAudioDevice audio;
    MemoryPrefsStore prefs;
    Game game;
    GameManager& gm = game.gm;
    NodesV2& nodes = game.storage.Nodes;
    NodesDataV1& profile = game.storage.NodesData;
    ShellScene shell;
    GameScreenNodes screen;
    EndingsNodes endings;
    UIScript* ui = nullptr;
    GameController controller;

    // `buildMore` adds screens to the scene before it starts (the travel map's tests build theirs).
    explicit EventsFixture(const std::string& pack = "events_basic", std::function<void(EventsFixture&)> buildMore = {}) {
        for (const char* s : {"Card_layer", "Card_layer_1", "Card_layer_2", "Card_layer_3", "Card_frames", "Card_frames_1", "Card_frames_2",
                              "Card_still", "Card_stub",    "Card_0",       "Fon_2",        "Fon_3_1",     "Fon_3_2",       "Fon_3_3",
                              "HERO_1",     "HERO_2",       "HERO_3",       "ITEM_15",      "ITEM_16",     "SKILL_4",       "UI_CardFace"})
            sprites.Add(s);
        game.random.Seed(7);
        GamePack p = GamePack::Open(FixturePack(pack), game.log);
        game.lang.ReadAssets(p, game.log);
        game.lang.Load(gm, game.log);
        game.storage.ReadSettings(p, game.log);
        controller.Settings = GameControllerSettings::FromPack(p, game.log);
        shell = BuildShellScene(game, {});
        screen = BuildGameScreen(game, shell);
        endings = BuildEndings(game, shell, {});
        ui = screen.ui;
        if (buildMore) buildMore(*this);
        GameCanvas& canvas = *shell.canvas;
        canvas.builtInSprites = &sprites;
        canvas.audio = &audio;
        canvas.prefs = &prefs;
        controller.Awake(gm);
        game.storage.Connect(gm, game.lang, game.log, &prefs);
        game.storage.Awake();
        game.scene.Start();
        game.storage.Start();
        profile.Language = "en_US";
        GameController::Start(gm);
        nodes.Parameters = gm.Parameters;
        Frame();
    }

    GameCanvas& canvas() { return *shell.canvas; }
    CardScript& card(int num) { return *screen.cards[static_cast<std::size_t>(num - 1)]; }

    void Frame(double dt = 1.0 / 60) {
        audio.Advance(static_cast<float>(dt));
        game.scene.Tick(dt);
    }
    void Wait(double seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }

    // Opens the game screen on story event `event`, as a new game does, and lets it settle.
    void Show(int event) {
        gm.CurrentEventNum = event;
        canvas().uiManager.OpenInterface(screen.panel);
        ui->SetEvent(true, false);
        Wait(1.0);
    }

    // A left click at the centre of a shown node, through the event system.
    void Click(Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->activeInHierarchy()) << n->name << " is hidden";
        auto& mouse = game.scene.input().devices.mouse;
        mouse.position = n->CanvasCenter();
        Frame();
        mouse.buttons[0] = true;
        Frame();
        mouse.buttons[0] = false;
        Frame();
    }
    // Chooses card `num` of the dealt layout with the mouse.
    void Choose(int num) { Click(CardButton(screen, gm.AswersCount, num)); }
    void Next() { Click(ui->NextEventBtn); }

    std::vector<int> ShownCards() {
        std::vector<int> out;
        for (auto* c : screen.cards)
            if (c->node().activeSelf()) out.push_back(c->CardNum);
        return out;
    }
    std::vector<int> DealtAnswers() {
        std::vector<int> out;
        for (auto* c : screen.cards)
            if (c->node().activeSelf() && c->answer()) out.push_back(c->answer()->AnswerNum);
        return out;
    }
    bool BugShown() { return screen.bugPanelNode->activeSelf(); }
    std::string BugText() { return screen.bugPanel->BugText->text; }
    int Param(int k) { return gm.Parameters[static_cast<std::size_t>(k - 1)]; }
    bool LogHas(const std::string& part) {
        for (const auto& e : game.log.Entries())
            if (e.message.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace qm::test
