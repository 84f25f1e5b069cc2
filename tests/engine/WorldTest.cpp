/*
 * Small scenes are built in code and stepped by hand with fixed time steps, and what comes out is
 * compared with worked numbers: projected points, contact callbacks, live particles and their
 * drawn quads, parsed script steps and the frames a script acts on. Each test owns its Scene, so
 * nothing carries over between them. Drawn results are read from a RecordingRenderer after
 * Scene::Render. The script tests repeat one order, BeforeFrame, then the finished check, then
 * Tick, because the player acts on the frame about to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Headless.h"
#include "engine/InputScript.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace qm {
namespace {

TEST(Camera, ProjectionsRoundTrip) {
    Scene scene;
    auto* cam = scene.root().AddChild("camera")->AddComponent<Camera>();
    scene.Start();
    // The size is half the visible height, so 1080 / (2 * 5) = 108.
    cam->orthographicSize = 5;  // 108 px a unit on a 1080 high canvas
    cam->position = {2, 1};
    EXPECT_EQ(cam->WorldToScreenPoint({2, 1}), (Vec2{960, 540}));
    Vec2 s = cam->WorldToScreenPoint({3, 2});
    EXPECT_FLOAT_EQ(s.x, 960 + 108);
    EXPECT_FLOAT_EQ(s.y, 540 - 108);  // world y up, screen y down
    // Canvas point 0, 0 is the top left corner: 960 / 108 = 8.89 units left of the camera's x of
    // 2, and 5 units above its y of 1.
    Vec2 w = cam->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(w.x, 2 - 960 / 108.f, 1e-4);
    EXPECT_NEAR(w.y, 6, 1e-4);
    Vec2 v = cam->WorldToViewportPoint({2, 1});
    EXPECT_NEAR(v.x, 0.5f, 1e-6);
    EXPECT_NEAR(v.y, 0.5f, 1e-6);
    // The viewport's origin is the bottom left, unlike the screen's, so y is 1 - 5 = -4.
    Vec2 back = cam->ViewportToWorldPoint({0, 0});
    EXPECT_NEAR(back.y, -4, 1e-4);
}

struct Touchy : Component {
    // Calls are kept in order and never merged, so a repeated enter shows up as an extra entry.
    std::vector<std::string> log;
    void OnContactEnter(ContactArea& o) override { log.push_back("enter " + o.node().name); }
    void OnContactExit(ContactArea& o) override { log.push_back("exit " + o.node().name); }
};

TEST(Contacts, EnterAndLeaveOncePerOverlapAndRaycastAtAScreenPoint) {
    Scene scene;
    auto* cam = scene.root().AddChild("camera")->AddComponent<Camera>();
    Node* world = scene.root().AddChild("world");
    world->worldRoot = true;
    Node* hero = world->AddChild("hero");
    hero->AddComponent<ContactArea>()->radius = 0.5f;
    auto* t = hero->AddComponent<Touchy>();
    Node* gate = world->AddChild("gate");
    auto* box = gate->AddComponent<ContactArea>();
    box->shape = ContactArea::Shape::Box;
    box->size = {1, 1};
    gate->localPosition = {3, 0};
    // The circle ends at x 0.5 and the box starts at 2.5, so the first tick finds no overlap.
    scene.Tick(0.02);
    EXPECT_TRUE(t->log.empty());
    hero->localPosition = {2.2f, 0};  // circle reaches the box's left edge at 2.5
    scene.Tick(0.02);
    // The second tick runs with the overlap unchanged; an enter sent per frame instead of per
    // overlap would fail the exact comparison below.
    scene.Tick(0.02);
    EXPECT_EQ(t->log, (std::vector<std::string>{"enter gate"}));
    // Nothing moves here: hiding a node is enough to end its overlap, and the exit arrives with
    // the next tick.
    gate->SetActive(false);
    scene.Tick(0.02);
    EXPECT_EQ(t->log.back(), "exit gate");
    gate->SetActive(true);
    // The point is 0.8 from the hero's centre at 2.2, beyond its radius of 0.5, so the gate is the
    // single hit.
    Vec2 screen = cam->WorldToScreenPoint({3, 0});
    auto hits = scene.RaycastScreenPoint(screen);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->node(), gate);
}

TEST(Particles, LoopSwitchAndLiveCount) {
    Scene scene;
    auto* p = scene.root().AddChild("sparks")->AddComponent<ParticleEmitter>();
    p->rate = 10;
    p->lifetime = 0.5f;
    p->duration = 1;
    scene.Start();
    for (int i = 0; i < 30; ++i) scene.Tick(0.02);  // 0.6 s
    EXPECT_GE(p->particleCount(), 4);
    EXPECT_LE(p->particleCount(), 6);  // about rate x lifetime alive
    // The loop is switched off 0.6 s into a 1 s cycle. The next 50 ticks add 1 s, which takes the
    // emitter past the end of that cycle.
    p->loop = false;
    for (int i = 0; i < 50; ++i) scene.Tick(0.02);
    EXPECT_FALSE(p->isPlaying());
    // Another 0.6 s outlasts the 0.5 s lifetime, so even the last particle born has died.
    for (int i = 0; i < 30; ++i) scene.Tick(0.02);
    EXPECT_EQ(p->particleCount(), 0);
}

// One particle, born on the first tick and never moving, so its opacity can be read at any age.
struct OneParticle {
    Scene scene;
    RecordingRenderer renderer;
    ParticleEmitter* p = nullptr;
    OneParticle(float fadeIn, float fadeOut) {
        p = scene.root().AddChild("spark")->AddComponent<ParticleEmitter>();
        // A rate of 10 over a cycle of 0.1 s gives exactly one particle, as long as the loop is
        // off.
        p->rate = 10;
        p->duration = 0.1f;
        p->loop = false;
        // With a life of 1 s, an age in seconds is also the share of the life that has passed.
        p->lifetime = 1;
        p->spread = p->velocity = {};
        p->fadeIn = fadeIn;
        p->fadeOut = fadeOut;
        scene.Tick(0.1);  // emits the one particle, at age 0, and ends the cycle
    }
    float AlphaAt(float age) {
        // Adding 0.5 rounds to the nearest step count; a plain cast could turn 0.95 / 0.05 into 18
        // instead of 19. Ages count from the constructor's tick, so a second call on the same
        // object would add to the first.
        for (int i = 0; i < static_cast<int>(age / 0.05f + 0.5f); ++i) scene.Tick(0.05);
        scene.Render(renderer);
        // -1 lies outside the range of an opacity, so a particle that was not drawn fails the
        // comparison.
        return renderer.calls.empty() ? -1 : renderer.calls[0].color.a;
    }
};

TEST(Particles, OpacityFollowsTheFadesOverALife) {
    struct Case {
        float fadeIn, fadeOut, age, alpha;
    };
    // Opacity is the time left over the fade-out, or the age over the fade-in, capped at 1. With a
    // fade-out of 0.2 at age 0.9, 0.1 / 0.2 = 0.5. A negative fade-out means the whole life, so
    // age 0.8 leaves 0.2.
    for (const Case& c : std::vector<Case>{
             {0, -1, 0.5f, 0.5f},    // by default the whole life fades
             {0, -1, 0.8f, 0.2f},
             {0, 0.2f, 0.5f, 1},     // a short fade-out leaves the middle of the life whole
             {0, 0.2f, 0.9f, 0.5f},
             {0.2f, 0.2f, 0.1f, 0.5f},  // fading in
             {0.2f, 0, 0.95f, 1},    // no fade-out at all
             {0, 5, 0.5f, 0.5f},     // a fade longer than the life is the life
         }) {
        OneParticle one(c.fadeIn, c.fadeOut);
        ASSERT_EQ(one.p->particleCount(), 1);
        EXPECT_NEAR(one.AlphaAt(c.age), c.alpha, 0.02f) << "fade in " << c.fadeIn << ", out " << c.fadeOut << ", age " << c.age;
    }
}

TEST(Particles, BornAcrossTheRectWhenAskedAndAtThePivotOtherwise) {
    for (bool fromRect : {false, true}) {
        Scene scene;
        scene.composeStillParts = false;  // every particle's quad, those under another one too
        RecordingRenderer renderer;
        Node* band = scene.root().AddChild("band");
        // Both anchors lie on the top edge and the pivot is at the rect's own top, so the band
        // hangs down from y 0 and its pivot is at 960, 0.
        band->anchorMin = {0, 0};
        band->anchorMax = {1, 0};
        band->sizeDelta = {0, 40};  // the top 40 pixels, the whole width
        band->pivot = {0.5f, 0};
        auto* p = band->AddComponent<ParticleEmitter>();
        p->emitFromRect = fromRect;
        // Half a second at this rate gives about 100 particles, and the 5 s lifetime keeps them
        // all alive until the render.
        p->rate = 200;
        p->lifetime = 5;
        p->spread = p->velocity = {};
        p->particleSize = 10;
        // The spread goes both ways: 10 - 4 = 6 up to 10 + 4 = 14, the bounds checked below.
        p->sizeSpread = fromRect ? 4 : 0;
        scene.Tick(0.5);
        scene.Render(renderer);
        ASSERT_GE(renderer.calls.size(), 50u);
        float minX = 1e9f, maxX = -1e9f, minSize = 1e9f, maxSize = 0;
        for (auto& c : renderer.calls) {
            Vec2 centre{c.canvasBounds.x + c.canvasBounds.w / 2, c.canvasBounds.y + c.canvasBounds.h / 2};
            minX = std::min(minX, centre.x), maxX = std::max(maxX, centre.x);
            minSize = std::min(minSize, c.canvasBounds.w), maxSize = std::max(maxSize, c.canvasBounds.w);
            EXPECT_GE(centre.y, 0);
            // Together with the check above, a limit of 0 pins the centre to exactly y 0 when the
            // rect is not used.
            EXPECT_LE(centre.y, fromRect ? 40 : 0);
        }
        if (fromRect) {
            EXPECT_LT(minX, 1920 * 0.1f);
            EXPECT_GT(maxX, 1920 * 0.9f);
            EXPECT_GE(minSize, 6);
            EXPECT_LE(maxSize, 14);
            EXPECT_GT(maxSize - minSize, 4);
        } else {
            EXPECT_EQ(minX, 960);
            EXPECT_EQ(maxX, 960);
            EXPECT_EQ(minSize, 10);
            EXPECT_EQ(maxSize, 10);
        }
    }
}

TEST(InputScript, ParsesEveryStepAndReportsBadLinesWithTheirNumber) {
    auto ok = ParseInputScript("# smoke\nwait 1.5\nframes 10\npress Submit\nhold Navigate 1 0\nrelease Navigate\n"
                               "click 100 200\nclick-node Play Button\nkey Space\nscreenshot menu\nquit\n");
    // The streamed message is evaluated only when the check fails, so errors[0] is not read from
    // an empty list.
    ASSERT_TRUE(ok.ok()) << ok.errors[0];
    // Eleven lines give ten steps, since the comment line yields none.
    ASSERT_EQ(ok.steps.size(), 10u);
    EXPECT_EQ(ok.steps[3].value, (Vec2{1, 0}));
    // The name runs to the end of the line, so node names may hold spaces.
    EXPECT_EQ(ok.steps[6].name, "Play Button");
    // Parsing goes on after a bad line, so one pass reports all five.
    auto bad = ParseInputScript("wait\nframes -1\njump 3\nkey Hyper\nclick 1\n");
    EXPECT_EQ(bad.errors, (std::vector<std::string>{"line 1: 'wait' takes 1 argument", "line 2: bad frame count '-1'",
                                                    "line 3: unknown step 'jump'", "line 4: unknown key 'Hyper'",
                                                    "line 5: 'click' takes 2 arguments"}));
}

TEST(InputScript, PressLastsOneFrameAndScreenshotsNameTheirFrame) {
    Scene scene;
    InputActionAsset set(scene.input(), "t");
    auto& submit = set.AddMap("UI").AddAction("Submit", ActionType::Button);
    set.Enable();
    auto parsed = ParseInputScript("press Submit\nscreenshot a\nwait 0.05\nscreenshot b\n");
    ScriptPlayer player(parsed.steps, scene, [&](std::string_view n) { return set.FindAction(n); }, 1.0 / 60);
    std::vector<std::string> log;
    int frame = 0;
    while (true) {
        player.BeforeFrame();
        // Checked after BeforeFrame, which moves the script on, so no extra frame is ticked once
        // the last step is done.
        if (player.finished()) break;
        scene.Tick(1.0 / 60);
        ++frame;
        if (submit.triggered()) log.push_back("submit@" + std::to_string(frame));
        if (auto s = player.TakeScreenshot(); !s.empty()) log.push_back(s + "@" + std::to_string(frame));
    }
    // The press takes frame 1 and the first screenshot frame 2. Waiting 0.05 s at 60 frames a
    // second takes frames 3 to 5, so the second one falls on frame 6.
    EXPECT_EQ(log, (std::vector<std::string>{"submit@1", "a@2", "b@6"}));
    EXPECT_FALSE(submit.IsPressed());
}

}  // namespace
}  // namespace qm

#include "engine/Widgets.h"

namespace qm {
namespace {

// Screens may hold several nodes of one name with only one shown (one button set per layout);
// click-node means the shown one.
TEST(InputScript, ClickNodeTakesTheShownNodeOfThatName) {
    Scene scene;
    auto* scaler = scene.root().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    std::vector<std::string> clicked;
    for (const char* layout : {"Layout1", "Layout2"}) {
        Node* group = scene.root().AddChild(layout);
        group->Stretch();
        Node* button = group->AddChild("CardButton1");
        button->sizeDelta = {200, 200};
        button->AddComponent<Image>();
        std::string name = layout;
        // The name is captured by value because the listener outlives this pass of the loop; the
        // list is captured by reference so that the test sees the clicks.
        button->AddComponent<Button>()->onClick.AddListener([&clicked, name] { clicked.push_back(name); });
        // The hidden group comes first in the tree, so a search that stopped at the first node of
        // that name would pick the wrong button.
        if (name == "Layout1") group->SetActive(false);
    }
    // The frames after the click keep the loop ticking, so the click can reach the button before
    // the script finishes.
    auto parsed = ParseInputScript("frames 1\nclick-node CardButton1\nframes 3\n");
    // The script names no input action, so the lookup may return null.
    ScriptPlayer player(parsed.steps, scene, [](std::string_view) { return nullptr; }, 1.0 / 60);
    while (true) {
        player.BeforeFrame();
        if (player.finished()) break;
        scene.Tick(1.0 / 60);
    }
    EXPECT_TRUE(player.errors().empty()) << player.errors()[0];
    EXPECT_EQ(clicked, (std::vector<std::string>{"Layout2"}));
}

}  // namespace
}  // namespace qm
