// The decorative effects: the lamp's exact cycle, the fish drawn when shown, animations started
// out of step, and the text bent along a circle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Animator.h"
#include "engine/Headless.h"
#include "engine/Widgets.h"
#include "game/endings/AnimRandomFrameScript.h"
#include "game/endings/CurvedText.h"
#include "game/endings/FishScript.h"
#include "game/endings/LightFlashing.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

struct LampTest : ShellFixture {
    Node* lamp = nullptr;
    Image* darkness = nullptr;
    LampTest() {
        lamp = game.scene.root().AddChild("Lamp");
        darkness = lamp->AddChild("Darkness")->AddComponent<Image>();
        lamp->AddComponent<LightFlashing>(game)->Darkness = darkness;
        lamp->SetActive(false);
        StartScene();
    }
    // The moments the overlay turns dark and light again, over `seconds` of fixed steps.
    std::vector<std::pair<double, double>> Blinks(double seconds) {
        std::vector<std::pair<double, double>> out;
        bool dark = false;
        double from = 0;
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            Frame(0.02);
            bool shown = darkness->node().activeSelf();
            if (shown && !dark) from = game.clock.Time();
            if (!shown && dark) out.emplace_back(from, game.clock.Time() - from);
            dark = shown;
        }
        return out;
    }
};

TEST_F(LampTest, TheCycleDarkensLongThenShortThenMaybeShortAgainThenRests) {
    game.effectsRandom = Random(3);
    lamp->SetActive(true);
    // The cycle begins at once, from a fully transparent overlay.
    EXPECT_FLOAT_EQ(darkness->color.a, 0);
    auto blinks = Blinks(60);
    ASSERT_GE(blinks.size(), 6u);
    // Every blink lasts its fade in, its dark wait and its fade out: 0.8 s or 0.4 s.
    int longOnes = 0;
    for (auto [start, length] : blinks) {
        EXPECT_TRUE(std::abs(length - 0.82) < 0.05 || std::abs(length - 0.42) < 0.05) << length;
        if (length > 0.6) ++longOnes;
    }
    // Each cycle starts with the one long blink, and the short one follows 0.5 s after it.
    ASSERT_GT(longOnes, 1);
    for (std::size_t i = 0; i + 1 < blinks.size(); ++i) {
        if (blinks[i].second < 0.6) continue;
        EXPECT_NEAR(blinks[i + 1].first - (blinks[i].first + blinks[i].second), 0.5, 0.05);
        EXPECT_LT(blinks[i + 1].second, 0.6);
    }
    // The overlay is black and fully dark at its darkest.
    lamp->SetActive(false);
    lamp->SetActive(true);
    for (int i = 0; i < 10; ++i) Frame(0.02);
    EXPECT_TRUE(darkness->node().activeSelf());
    EXPECT_EQ(darkness->color.r, 0);
    EXPECT_FLOAT_EQ(darkness->color.a, 1);
}

TEST_F(LampTest, HidingTheLampStopsItsCycle) {
    lamp->SetActive(true);
    for (int i = 0; i < 20; ++i) Frame(0.02);
    ASSERT_GT(darkness->color.a, 0.5f);
    lamp->SetActive(false);
    const Color left = darkness->color;
    for (int i = 0; i < 500; ++i) Frame(0.02);
    EXPECT_EQ(darkness->color.a, left.a);  // nothing ran while hidden
    // Shown again, the cycle starts over from its beginning.
    lamp->SetActive(true);
    EXPECT_FLOAT_EQ(darkness->color.a, 0);
}

TEST_F(ShellFixture, AFishIsDrawnFromTheListEachTimeItIsShown) {
    Node* board = game.scene.root().AddChild("Board");
    auto* img = board->AddComponent<Image>();
    auto* fish = board->AddComponent<FishScript>(game);
    fish->Img = img;
    fish->Fish = {MemoryImageLoader::Make("Fish_1", 40, 20), nullptr, MemoryImageLoader::Make("Fish_2", 60, 30)};
    board->SetActive(false);
    StartScene();
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        board->SetActive(true);
        ASSERT_NE(img->sprite, nullptr);  // the missing picture is never drawn
        seen.insert(img->sprite->name);
        EXPECT_EQ(board->sizeDelta.x, static_cast<float>(img->sprite->width));
        board->SetActive(false);
    }
    EXPECT_EQ(seen.size(), 2u);
    // Laid over an area, the picture keeps the area's size.
    fish->NativeSize = false;
    board->sizeDelta = {5, 5};
    board->SetActive(true);
    EXPECT_EQ(board->sizeDelta.x, 5);
}

TEST_F(ShellFixture, CopiesOfOneAnimationStartOutOfStep) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip wave;
    wave.length = 2;
    wave.curves.push_back(AnimationCurve::Of("", AnimProperty::PositionX, {{0, 0}, {2, 10}}));
    controller->AddState("Wave", wave);
    controller->defaultState = "Wave";
    std::vector<AnimRandomFrameScript*> scripts;
    for (int i = 0; i < 4; ++i) {
        Node* n = game.scene.root().AddChild("Wave" + std::to_string(i));
        n->AddComponent<Animator>()->controller = controller;
        scripts.push_back(n->AddComponent<AnimRandomFrameScript>(game));
    }
    scripts[3]->RandomFrame = false;
    scripts[3]->FrameNum = 0.25f;
    StartScene();
    std::set<float> starts;
    for (auto* s : scripts) starts.insert(s->node().GetComponent<Animator>()->normalizedTime());
    EXPECT_EQ(starts.size(), 4u);
    EXPECT_NEAR(scripts[3]->node().GetComponent<Animator>()->normalizedTime(), 0.25f, 0.02f);
}

struct CurvedTextTest : ::testing::Test {
    Game game;
    FixedTextMeasure measure;
    CurvedText* text = nullptr;
    CurvedTextTest() {
        game.scene.textMeasure = &measure;
        Node* n = game.scene.root().AddChild("Title");
        n->sizeDelta = {100, 80};
        text = n->AddComponent<CurvedText>();
        game.scene.Start();
    }
    void Frame() { game.scene.Tick(1.0 / 60); }
};

TEST_F(CurvedTextTest, TheBoxIsTheArcOfTheWrapAngle) {
    struct Case {
        float radius, scaleFactor, wrapAngle, width;
    };
    const float pi = std::numbers::pi_v<float>;
    for (const Case& c : std::vector<Case>{{0.5f, 100, 360, 100 * pi},
                                           {2, 100, 180, 200 * pi},
                                           {9, 50, 90, 225 * pi},
                                           {-1, 100, 360, 2 * 0.001f * 100 * pi},
                                           {1, 0, 360, 2 * 0.001f * pi}}) {
        text->radius = c.radius;
        text->scaleFactor = c.scaleFactor;
        text->wrapAngle = c.wrapAngle;
        Frame();
        EXPECT_FLOAT_EQ(text->node().sizeDelta.x, c.width) << c.radius << " " << c.scaleFactor << " " << c.wrapAngle;
        EXPECT_FLOAT_EQ(text->node().sizeDelta.y, 80);
        EXPECT_GT(text->radius, 0);
        EXPECT_GT(text->scaleFactor, 0);
    }
    // With 360 degrees the box is exactly one circumference.
    text->radius = 3;
    text->scaleFactor = 100;
    text->wrapAngle = 360;
    Frame();
    EXPECT_FLOAT_EQ(text->node().sizeDelta.x, text->circumference());
}

TEST_F(CurvedTextTest, TheBaselineLiesOnTheCircleAndDistanceBecomesArcLength) {
    text->radius = 1;
    text->scaleFactor = 100;
    Frame();
    const float r = 100, c = text->circumference();
    // The origin stays; a quarter circumference to the right is a quarter turn down the circle.
    EXPECT_NEAR(text->Bend({0, 0}).x, 0, 1e-3);
    EXPECT_NEAR(text->Bend({0, 0}).y, 0, 1e-3);
    Vec2 quarter = text->Bend({c / 4, 0});
    EXPECT_NEAR(quarter.x, r, 1e-2);
    EXPECT_NEAR(quarter.y, r, 1e-2);  // y down: R below the origin, at the circle's side
    EXPECT_FLOAT_EQ(text->TurnDegrees(c / 4), 90);
    // Height above the baseline moves outward from the centre (R below the origin).
    for (float x : {-120.f, -30.f, 10.f, 75.f, 200.f})
        for (float up : {0.f, 20.f}) {
            Vec2 p = text->Bend({x, -up});
            EXPECT_NEAR(std::hypot(p.x, p.y - r), r + up, 1e-2) << x << " " << up;
        }
    // A glyph right of the pivot turns clockwise, one left of it anticlockwise.
    EXPECT_GT(text->TurnDegrees(30), 0);
    EXPECT_LT(text->TurnDegrees(-30), 0);
}

TEST_F(CurvedTextTest, EachGlyphIsDrawnTurnedOnTheArc) {
    text->radius = 1;
    text->text = "AB C";
    text->fontSize = 20;
    text->alignment = TextAlign::MiddleCenter;
    Frame();
    RecordingRenderer r;
    game.scene.Render(r);
    int glyphs = 0;
    for (const auto& call : r.calls)
        if (call.kind == RecordingRenderer::Call::Text) ++glyphs;
    EXPECT_EQ(glyphs, 3);  // the space draws nothing
}

}  // namespace
}  // namespace qm::test
