// A headless shell for tests: a Game with its shell scene, in-memory sprites, a fake audio device,
// in-memory preferences, and screens that record the calls the shell makes into them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Headless.h"
#include "engine/services/MemoryPrefsStore.h"
#include "game/Game.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/ShellScene.h"

namespace qm::test {

// An unknown name gives null, and asked keeps each request in order, misses included, because it
// is filled before the lookup.
struct MapSprites : SpriteSource {
    std::map<std::string, SpritePtr> sprites;
    std::vector<std::string> asked;
    void Add(const std::string& name) { sprites[name] = MemoryImageLoader::Make(name, 4, 4); }
    SpritePtr Find(const std::string& name) override {
        asked.push_back(name);
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    }
};

// Every screen interface, and the screens the rules ask to show a game, recording
// "Screen.Operation(args)".
struct Recorder : MainMenuScreen,
                  SettingsScreen,
                  GameScreen,
                  ChapterMapScreen,
                  TravelMapScreen,
                  OpenedPathsScreen,
                  TitlesScreen,
                  BookScreen,
                  FinalScreen,
                  GameScreenCalls {
    // One list for the screens and the rules together, so a test can compare the order of calls
    // across them. It grows until the test clears it.
    std::vector<std::string> calls;
    // The answers to the query methods below. Changing one alters what the shell is told, but a
    // query adds nothing to calls.
    bool bookUsable = true, mapUsable = true, titleShown = true, cardUsable = true, consequencesShown = false, finalNext = true;
    void Add(std::string s) { calls.push_back(std::move(s)); }

    void ExitButton() override { Add("MainMenu.ExitButton"); }
    // The argument is left out of the entry.
    void OkButton(bool a) override { Add("Settings.OkButton"); }
    void GamepadLT() override { Add("LT"); }
    void GamepadRT() override { Add("RT"); }
    // std::to_string turns a bool into 1 or 0, so SetEvent(true, false) is recorded as
    // UI.SetEvent(1,0).
    void SetEvent(bool f, bool c) override { Add("UI.SetEvent(" + std::to_string(f) + "," + std::to_string(c) + ")"); }
    void SetEvent2(bool f, bool c) override { Add("UI.SetEvent2(" + std::to_string(f) + "," + std::to_string(c) + ")"); }
    bool BookButtonUsable() const override { return bookUsable; }
    void BookButton() override { Add("UI.BookButton"); }
    bool MapButtonUsable() const override { return mapUsable; }
    void MapButton() override { Add("UI.MapButton"); }
    bool TitleShown() const override { return titleShown; }
    void TitleButton() override { Add("UI.TitleButton"); }
    // The same answer for every card; the number is ignored.
    bool CardConsequencesUsable(int) const override { return cardUsable; }
    void SetConsequencesButton(int card) override { Add("Card.SetConsequencesButton(" + std::to_string(card) + ")"); }
    bool ConsequencesPanelShown() const override { return consequencesShown; }
    void SetConsequencesPanel(bool s) override { Add("UI.SetConsequencesPanel(" + std::to_string(s) + ")"); }
    // Carries no screen name, because the chapter map and the titles share this one override.
    void ReturnButton() override { Add("ReturnButton"); }
    void SetPoint() override { Add("ChapterMap.SetPoint"); }
    void ApplyButton() override { Add("ApplyButton"); }
    void PointButton(int p) override { Add("TravelMap.PointButton(" + std::to_string(p) + ")"); }
    void CloseButton() override { Add("OpenedPaths.CloseButton"); }
    void SetAllOpenedPaths() override { Add("OpenedPaths.SetAllOpenedPaths"); }
    void SetTitle() override { Add("Book.SetTitle"); }
    void GamepadLB() override { Add("Book.GamepadLB"); }
    void GamepadRB() override { Add("Book.GamepadRB"); }
    bool NextButtonActive() const override { return finalNext; }
    void NextButton() override { Add("Final.NextButton"); }
    void ShowGameScreen() override { Add("Rules.ShowGameScreen"); }
    void ShowMapScreen() override { Add("Rules.ShowMapScreen"); }
};

// Construction builds the scene but neither connects the services nor starts it, so a test can
// still add panels or clips before it calls StartScene.
struct ShellFixture : ::testing::Test {
    // The services first: the game's scene uses them until it is destroyed.
    MapSprites sprites;
    FakeAudioDevice audio;
    MemoryPrefsStore prefs;
    Recorder screens;
    Game game;
    // Members are initialised in the order of declaration: the scene needs game, and canvas refers
    // into shell.
    ShellScene shell = BuildShellScene(game, {});
    GameCanvas& canvas = *shell.canvas;

    // Panels other tests need, as plain nodes under the panel parent.
    Node* Panel(const char* name) {
        Node* n = shell.panels->AddChild(name);
        n->Stretch();
        // The count already includes the new node: with five children it moves to index 2, and the
        // last two end up at 3 and 4.
        n->SetSiblingIndex(static_cast<int>(shell.panels->childCount()) - 3);  // under dimmer and darkness
        n->SetActive(false);  // as every panel is until the stack opens it
        return n;
    }

    // Must run before the scene starts. One recorder stands in for nine screens and for the rules'
    // calls.
    void Wire() {
        canvas.builtInSprites = &sprites;
        canvas.audio = &audio;
        canvas.prefs = &prefs;
        canvas.screens.mainMenu = &screens;
        canvas.screens.settings = &screens;
        canvas.screens.game = &screens;
        canvas.screens.chapterMap = &screens;
        canvas.screens.travelMap = &screens;
        canvas.screens.openedPaths = &screens;
        canvas.screens.titles = &screens;
        canvas.screens.book = &screens;
        canvas.screens.final = &screens;
        game.screenCalls = &screens;
    }
    void StartScene() {
        Wire();
        game.scene.Start();
        Frame();
    }
    void Frame(double dt = 1.0 / 60) {
        // The audio goes first, so a clip that ends in this frame has already ended when the scene
        // ticks.
        audio.Advance(static_cast<float>(dt));
        game.scene.Tick(dt);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(0.02);
    }
    Keyboard& keys() { return game.scene.input().devices.keyboard; }
    // Only sets the device's state; the scene notices at the next Frame.
    void Key(qm::Key k, bool down) { keys().down[static_cast<int>(k)] = down; }
    // Two frames, so that the release is seen as well and the next Tap counts as a new press.
    void Tap(qm::Key k) {
        Key(k, true);
        Frame();
        Key(k, false);
        Frame();
    }
};

}  // namespace qm::test
