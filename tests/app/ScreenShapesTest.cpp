// Every screen shape: the demo's main menu and game screen, played headless by the screen-shapes
// script at 16:9, 16:10, 4:3 and 21:9, keep every control inside the screen and apart from every
// other. The controls are what a player reads or presses: the menu's buttons and labels; on the
// game screen the cards (also grown by a pad's selection) or the big card, the scroll as far as it
// is unrolled, the hero panel, the title bar, the corner buttons, the characteristic rows, the item
// and skill strips (also full) and the next button. Backgrounds, the location
// effects and the used-item flash are decoration and may lie under anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSceneSetup.h"
#include "app/sim/EventFlowSim.h"
#include "engine/Headless.h"
#include "engine/InputScript.h"
#include "game/events/BigCardScript.h"
#include "game/events/CardScript.h"
#include "game/events/GameScreenInput.h"
#include "game/events/HudScript.h"
#include "game/events/ScrollPanelScript.h"
#include "game/events/UIScript.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

struct Control {
    std::string name;
    RectF rect;  // on the canvas
};

// The axis-aligned box a node's rect covers on the canvas.
RectF CanvasRect(const Node& n) {
    RectF r = n.LocalRect();
    Mat2D m = n.WorldMatrix();
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF Union(RectF a, RectF b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool Overlap(const RectF& a, const RectF& b) {
    constexpr float slack = 0.5f;  // rounding: touching edges do not overlap
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

std::string Describe(const Control& c) {
    std::ostringstream s;
    s << c.name << " (" << c.rect.x << ", " << c.rect.y << ", " << c.rect.w << " x " << c.rect.h << ")";
    return s.str();
}

// Every control inside the canvas, no two overlapping.
void ExpectInsideAndApart(const std::vector<Control>& controls, Vec2 canvas, const std::string& where) {
    for (const Control& c : controls)
        EXPECT_TRUE(c.rect.x >= -0.5f && c.rect.y >= -0.5f && c.rect.x + c.rect.w <= canvas.x + 0.5f &&
                    c.rect.y + c.rect.h <= canvas.y + 0.5f)
            << where << ": " << Describe(c) << " leaves the " << canvas.x << " x " << canvas.y << " screen";
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t k = i + 1; k < controls.size(); ++k)
            EXPECT_FALSE(Overlap(controls[i].rect, controls[k].rect))
                << where << ": " << Describe(controls[i]) << " overlaps " << Describe(controls[k]);
}

class ScreenShapes : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        Vec2 size = GetParam();
        GameSceneOptions so;
        so.pack = (fs::path(QM_SOURCE_DIR) / "games" / "demo").string();
        so.seed = 1;
        so.prepare = [](Game& g) { g.storage.DeviceLocale = [] { return std::string("en_US.UTF-8"); }; };
        GameSceneServices services;
        services.textMeasure = &measure;
        services.images = &images;
        services.audio = &audio;
        services.screenSize = services.displayResolution = size;
        scene = BuildGameScene(so, services);
        // The demo names no web pages, which hides their buttons; a studio's pack shows both.
        scene->menu->VkAddress = scene->menu->TelegramAddress = "https://example.org/";
        name = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    }

    Vec2 Canvas() const { return scene->scene().canvasSize(); }

    std::vector<Control> MenuControls() const {
        std::vector<Control> out;
        Node* menu = scene->canvas().MainMenuPanel;
        out.push_back({"GameName", CanvasRect(scene->shell.title->node())});
        for (const char* n : {"PlayButton", "LoadBtn", "SettingsButton", "CreditsButton", "ExitBtn", "ButtonVk", "ButtonTg", "VersionText"})
            if (Node* b = menu->Find(n); b && b->activeInHierarchy()) out.push_back({n, CanvasRect(*b)});
        return out;
    }

    std::vector<Control> GameControls() const {
        std::vector<Control> out;
        const GameScreenNodes& screen = scene->gameScreen;
        auto add = [&](const std::string& n, const Node* node) {
            if (node && node->activeInHierarchy()) out.push_back({n, CanvasRect(*node)});
        };
        for (CardScript* c : screen.cards) add(c->node().name, &c->node());
        add("BigCard", &screen.bigCard->node());
        add("ScrollPanel", screen.scroll->node().Find("Paper"));  // as far as it is unrolled
        add("ScrollHeroPanel", &screen.heroPanel->node());
        add("Title", screen.panel->Find("Title"));
        for (Node* b : scene->hud.input->HudButtons) add(b->name, b);
        HudScript& hud = *scene->hud.hud;
        add("LifePanel", hud.LifePanel);
        for (Node* row : hud.Parameters) add(row->name, row);
        add("ItemsPanel", hud.ItemsPanel);
        add("SkillsPanel", hud.SkillsPanel);
        if (Node* next = screen.ui->NextEventBtn; next && next->activeInHierarchy())
            out.push_back({"NextEventBtn", Union(CanvasRect(*next), CanvasRect(*next->Find("Label")))});
        return out;
    }

    int ShownCards() const {
        int n = 0;
        for (CardScript* c : scene->gameScreen.cards) n += c->node().activeInHierarchy() ? 1 : 0;
        return n;
    }

    // The HUD at its fullest: every item and skill of the demo held, the map button shown.
    void FillTheHud() {
        HudScript& hud = *scene->hud.hud;
        for (int i = 1; i <= 10; ++i) hud.AddItem(i);
        for (int i = 11; i <= 16; ++i) hud.AddSkill(i);
        scene->gameScreen.ui->MapBtn->SetActive(true);
        Frame();
        // The strips keep their entries, however many, inside themselves.
        for (Node* strip : {hud.ItemsPanel, hud.SkillsPanel}) {
            RectF s = CanvasRect(*strip);
            for (const auto& e : strip->children())
                if (e->activeSelf()) {
                    RectF r = CanvasRect(*e);
                    EXPECT_TRUE(r.x >= s.x - 0.5f && r.x + r.w <= s.x + s.w + 0.5f) << name << ": " << strip->name << " entry at " << r.x;
                }
        }
    }

    void Frame() {
        scene->scene().Tick(Clock::HeadlessFrameTime);
        scene->scene().Render(undrawn);
    }

    // Plays the screen-shapes script, calling `atShot` at each of its screenshots.
    void Play(const std::function<void(const std::string&)>& atShot) {
        std::ifstream in(fs::path(QM_SOURCE_DIR) / "tests" / "scripts" / "screen-shapes.txt");
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = ParseInputScript(text.str());
        ASSERT_TRUE(parsed.ok());
        GameCanvas& canvas = scene->canvas();
        ScriptPlayer player(
            parsed.steps, scene->scene(), [&canvas](std::string_view n) { return canvas.GetNewInput().FindAction(n); },
            Clock::HeadlessFrameTime);
        while (true) {
            player.BeforeFrame();
            if (player.finished()) break;
            Frame();
            if (std::string shot = player.TakeScreenshot(); !shot.empty()) atShot(shot);
        }
        for (const auto& e : player.errors()) ADD_FAILURE() << name << ": " << e;
    }

    FixedTextMeasure measure;
    sim::LookupImageLoader images;
    FakeAudioDevice audio;
    RecordingRenderer undrawn{};
    std::unique_ptr<GameScene> scene;
    std::string name;
};

TEST_P(ScreenShapes, EveryControlIsOnTheScreenAndNoneOverlapsAnother) {
    undrawn.record = false;
    std::vector<std::string> shots;
    Play([&](const std::string& shot) {
        shots.push_back(shot);
        const std::string where = name + " " + shot;
        if (shot == "01_main_menu") {
            EXPECT_GE(MenuControls().size(), 8u) << where;  // the title, four buttons, two web buttons and the version
            ExpectInsideAndApart(MenuControls(), Canvas(), where);
            return;
        }
        if (shot == "02_two_cards") {
            EXPECT_EQ(ShownCards(), 2) << where;
        } else if (shot == "03_big_card") {
            EXPECT_TRUE(scene->gameScreen.bigCard->node().activeInHierarchy()) << where;
        } else if (shot == "04_three_cards") {
            EXPECT_EQ(ShownCards(), 3) << where;
        } else {
            EXPECT_TRUE(scene->gameScreen.ui->NextEventBtn->activeInHierarchy()) << where;
        }
        ExpectInsideAndApart(GameControls(), Canvas(), where);
        // A screen at least as wide as 16:9 shows the hand at the design's size.
        if (Canvas().x >= 1920) {
            EXPECT_EQ(scene->gameScreen.panel->Find("CardTable")->localScale.x, 1.f) << where;
        }
        if (shot == "04_three_cards") {
            FillTheHud();
            ExpectInsideAndApart(GameControls(), Canvas(), where + " with the fullest HUD");
            // A card selected with a pad grows; the outer ones grow toward the HUD's columns.
            scene->canvas().IsGamepadInterface = true;
            for (CardScript* card : {scene->gameScreen.cards[0], scene->gameScreen.cards[2]}) {
                card->CardHover();
                for (int i = 0; i < 30; ++i) Frame();
                ExpectInsideAndApart(GameControls(), Canvas(), where + " with " + card->node().name + " hovered");
                card->CardUnhover();
                for (int i = 0; i < 30; ++i) Frame();
            }
            scene->canvas().IsGamepadInterface = false;
        }
    });
    EXPECT_EQ(shots,
              (std::vector<std::string>{"01_main_menu", "02_two_cards", "03_big_card", "04_three_cards", "05_result_and_next_button"}));
}

// 16:9, 16:10, 4:3, 21:9, and the narrowest canvas (just above the 1.44 where the scaler turns
// from the height to the width) and 5:4.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShapes,
                         ::testing::Values(Vec2{1920, 1080}, Vec2{1680, 1050}, Vec2{1024, 768}, Vec2{2560, 1080}, Vec2{1450, 1000},
                                           Vec2{1280, 1024}),
                         [](const ::testing::TestParamInfo<Vec2>& i) {
                             return std::to_string(static_cast<int>(i.param.x)) + "x" + std::to_string(static_cast<int>(i.param.y));
                         });

}  // namespace
}  // namespace qm::app
