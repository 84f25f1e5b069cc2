#include <gtest/gtest.h>

#include <ostream>

#include "engine/Composition.h"
#include "engine/DrawList.h"
#include "engine/DrawStats.h"
#include "engine/Headless.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace qm::test {
namespace {

std::vector<std::string> Names(const std::vector<RecordingRenderer::Call>& calls) {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.name.empty() ? "fill" : c.name);
    return out;
}

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
}

Image* Picture(Node* parent, const std::string& name, SpritePtr sprite, Color color = Color::White()) {
    Node* n = parent->AddChild(name);
    n->Stretch();
    auto* img = n->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

// A background of an opaque back picture and a transparent layer over it, composed as one group;
// a label drawn after the group, outside it.
struct ComposedScene : ::testing::Test {
    Scene scene;
    RecordingRenderer out;
    SpritePtr back = MemoryImageLoader::Make("back", 4, 4);
    SpritePtr layer = MemoryImageLoader::Make("layer", 2, 1, {255, 0});
    Node* group = nullptr;
    Image* top = nullptr;
    ComposedLayers* layers = nullptr;

    void SetUp() override {
        out.targets = true;
        group = scene.root().AddChild("Background");
        group->Stretch();
        layers = group->AddComponent<ComposedLayers>();
        Picture(group, "Back", back);
        top = Picture(group, "Layer", layer);
        Node* label = scene.root().AddChild("Label");
        label->sizeDelta = {100, 40};
        label->AddComponent<Image>()->color = Color{1, 0, 0, 0.5f};
        scene.Start();
    }
    std::vector<std::string> Frame() {
        scene.Tick(1.0 / 60);
        scene.Render(out);
        return Names(out.calls);
    }
};

using Calls = std::vector<std::string>;

TEST_F(ComposedScene, AStillGroupIsComposedOnceAndThenDrawnAsOneOpaquePicture) {
    EXPECT_EQ(Frame(), (Calls{"back", "layer", "fill"}));  // nothing to compare with yet
    EXPECT_EQ(Frame(), (Calls{"target", "fill"}));         // still for two frames: composed
    EXPECT_EQ(Names(out.composed.begin()->second), (Calls{"back", "layer"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), (Calls{"target", "fill"}));
    EXPECT_EQ(out.compositions, 1);
    EXPECT_EQ(layers->composition.redraws(), 1);
}

// Each way a layer can change shows on the next frame, drawn directly while it changes, and the
// group is composed anew once it is still again.
TEST_F(ComposedScene, AChangedLayerIsDrawnDirectlyAndComposedAnewOnceStill) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Change> changes{
        {"tint", [&] { top->color = Color{1, 1, 1, 0.5f}; }},
        {"picture", [&] { top->sprite = MemoryImageLoader::Make("other", 2, 1, {255, 0}); }},
        {"rect", [&] { top->node().sizeDelta = {-10, 0}; }},
        {"transform", [&] { top->node().localRotation = {0, 0, 5}; }},
        {"hidden", [&] { top->node().SetActive(false); }},
    };
    Frame();
    Frame();
    int composed = out.compositions;
    for (auto& change : changes) {
        change.apply();
        Calls moving = Frame();
        EXPECT_NE(moving.front(), "target") << change.what;
        EXPECT_EQ(Frame(), (Calls{"target", "fill"})) << change.what;
        EXPECT_EQ(out.compositions, ++composed) << change.what;
        EXPECT_EQ(Frame(), (Calls{"target", "fill"})) << change.what;
        EXPECT_EQ(out.compositions, composed) << change.what;
    }
}

TEST_F(ComposedScene, AMovingLayerIsNeverComposed) {
    for (int i = 0; i < 6; ++i) {
        top->node().localPosition = {static_cast<float>(i), 0};
        EXPECT_EQ(Frame(), (Calls{"back", "layer", "fill"})) << i;
    }
    EXPECT_EQ(out.compositions, 0);
}

// A group without an opaque picture over the whole canvas would blend differently as one picture.
TEST_F(ComposedScene, AGroupThatIsNotOpaqueAllOverIsDrawnAsItsLayers) {
    group->GetComponentInChildren<Image>()->node().sizeDelta = {-200, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Frame(), (Calls{"back", "layer", "fill"})) << i;
    group->GetComponentInChildren<Image>()->node().sizeDelta = {};
    group->GetComponentInChildren<Image>()->color = Color{1, 1, 1, 0.9f};  // fading out
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Frame(), (Calls{"back", "layer", "fill"})) << i;
    EXPECT_EQ(out.compositions, 0);
}

TEST_F(ComposedScene, WithoutOffscreenPicturesOrWithCompositionOffEveryLayerIsDrawn) {
    out.targets = false;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), (Calls{"back", "layer", "fill"})) << i;
    out.targets = true;
    scene.composeStillParts = false;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), (Calls{"back", "layer", "fill"})) << i;
    EXPECT_EQ(out.compositions, 0);
}

TEST_F(ComposedScene, APictureLostWithTheDeviceIsComposedAnew) {
    Frame();
    Frame();
    out.LoseTargets();
    EXPECT_EQ(Frame(), (Calls{"target", "fill"}));
    EXPECT_EQ(out.compositions, 2);
}

// A frame drawn twice in one tick (the window loop's probe, then the real frame) is one frame: a
// part that changed is not taken for still by the second drawing.
TEST_F(ComposedScene, TwoDrawingsOfOneTickAreOneFrame) {
    RecordingRenderer probe;
    for (int i = 0; i < 4; ++i) {
        top->node().localPosition = {static_cast<float>(i), 0};
        scene.Tick(1.0 / 60);
        scene.Render(probe);
        scene.Render(out);
        EXPECT_EQ(Names(out.calls), (Calls{"back", "layer", "fill"})) << i;
    }
}

TEST_F(ComposedScene, TheStatsCountTheComposingFrameAndThenOneCopiedQuad) {
    DrawStatsRenderer stats(&out, nullptr);
    stats.SetCanvas(scene.canvasSize());
    auto frame = [&] {
        scene.Tick(1.0 / 60);
        scene.Render(stats);
        return stats.lastFrame();
    };
    DrawFigures direct = frame();
    EXPECT_NEAR(direct.blendedScreens, 1 + 100 * 40 / (1920.0 * 1080), 1e-6);  // the layer and the label
    DrawFigures composing = frame();
    EXPECT_EQ(composing.composed, 1);
    EXPECT_NEAR(composing.blendedScreens, direct.blendedScreens, 1e-6);
    DrawFigures still = frame();
    EXPECT_EQ(still.composed, 0);
    EXPECT_EQ(still.quads, 2);
    EXPECT_NEAR(still.coveredScreens, 1 + 100 * 40 / (1920.0 * 1080), 1e-6);
    EXPECT_NEAR(still.blendedScreens, 100 * 40 / (1920.0 * 1080), 1e-6);  // the label alone
}

// The scene under a modal panel: everything before the dimmer, and the dimmer, are one picture;
// the panel over it is drawn as ever.
struct BackdropScene : ::testing::Test {
    Scene scene;
    RecordingRenderer out;
    Image* game = nullptr;
    Node* dimmer = nullptr;

    void SetUp() override {
        out.targets = true;
        game = Picture(&scene.root(), "Game", MemoryImageLoader::Make("game", 4, 4));
        Picture(&scene.root(), "Hud", MemoryImageLoader::Make("hud", 2, 1, {255, 0}));
        dimmer = &Picture(&scene.root(), "Dimmer", nullptr, Color{0, 0, 0, 0.6f})->node();
        dimmer->AddComponent<ComposedBackdrop>();
        Picture(&scene.root(), "Panel", MemoryImageLoader::Make("panel", 2, 1, {255, 0}));
        scene.Start();
    }
    std::vector<std::string> Frame() {
        scene.Tick(1.0 / 60);
        scene.Render(out);
        return Names(out.calls);
    }
};

// The black dimmer is not drawn: what lies under it is drawn darkened (the same picture), and the
// panel over it as ever.
TEST_F(BackdropScene, TheStillScreenUnderAPanelIsOnePictureWithItsDimmer) {
    EXPECT_EQ(Frame(), (Calls{"game", "hud", "panel"}));
    ExpectColor(out.Find("game")->color, {0.4f, 0.4f, 0.4f, 1});
    ExpectColor(out.Find("panel")->color, Color::White());
    EXPECT_EQ(Frame(), (Calls{"target", "panel"}));
    EXPECT_EQ(Names(out.composed.begin()->second), (Calls{"game", "hud"}));
    EXPECT_EQ(Frame(), (Calls{"target", "panel"}));
    game->color = Color{0.5f, 0.5f, 0.5f, 1};  // the screen under it changes: drawn again
    EXPECT_EQ(Frame(), (Calls{"game", "hud", "panel"}));
    EXPECT_EQ(Frame(), (Calls{"target", "panel"}));
    EXPECT_EQ(out.compositions, 2);
    dimmer->SetActive(false);  // the panel closed: no backdrop
    EXPECT_EQ(Frame(), (Calls{"game", "hud", "panel"}));
    ExpectColor(out.Find("game")->color, {0.5f, 0.5f, 0.5f, 1});
}

// Particles drifting under the panel keep the backdrop from being still; the background group
// under them is still composed, and the dimmer still costs no blend.
TEST_F(BackdropScene, UnderAMovingScreenTheStillGroupIsStillOnePicture) {
    game->node().AddComponent<ComposedLayers>();
    Node* ember = scene.root().AddChild("Ember");
    ember->SetSiblingIndex(1);
    ember->sizeDelta = {10, 10};
    ember->AddComponent<Image>()->sprite = MemoryImageLoader::Make("ember", 2, 1, {255, 0});
    for (int i = 0; i < 5; ++i) {
        ember->localPosition = {0, -10.f * i};
        Calls calls = Frame();
        if (i > 0) EXPECT_EQ(calls, (Calls{"target", "ember", "hud", "panel"})) << i;
        ExpectColor(out.Find("ember")->color, {0.4f, 0.4f, 0.4f, 1});
    }
    EXPECT_EQ(out.compositions, 1);
}

struct DimCase {
    const char* what;
    RectF rect;
    Color color;
    bool folded;
};

void PrintTo(const DimCase& c, std::ostream* out) { *out << c.what; }

class Dimmer : public ::testing::TestWithParam<DimCase> {};

TEST_P(Dimmer, FoldsOnlyABlackTranslucentFillOverTheWholeCanvas) {
    const DimCase& c = GetParam();
    SpritePtr under = MemoryImageLoader::Make("under", 4, 4);
    DrawList list;
    list.DrawSprite(under.get(), {0, 0, 100, 50}, Mat2D::Identity(), Color{1, 0.5f, 1, 0.8f});
    list.DrawSprite(nullptr, c.rect, Mat2D::Identity(), c.color);
    const float keep = list.FoldDimmer(1, {100, 50});
    EXPECT_EQ(list.calls().size(), c.folded ? 1u : 2u) << c.what;
    const Color expected = c.folded ? Color{0.4f, 0.2f, 0.4f, 0.8f} : Color{1, 0.5f, 1, 0.8f};
    EXPECT_NEAR(list.calls()[0].color.r, expected.r, 1e-6) << c.what;
    EXPECT_NEAR(list.calls()[0].color.g, expected.g, 1e-6) << c.what;
    EXPECT_EQ(list.calls()[0].color.a, expected.a) << c.what;
    EXPECT_NEAR(keep, c.folded ? 0.4f : 1.f, 1e-6) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Backdrops, Dimmer,
    ::testing::Values(DimCase{"black, 60% over the canvas", {0, 0, 100, 50}, Color{0, 0, 0, 0.6f}, true},
                      DimCase{"beyond the canvas", {-10, -10, 120, 70}, Color{0, 0, 0, 0.6f}, true},
                      DimCase{"a coloured veil", {0, 0, 100, 50}, Color{0.2f, 0, 0, 0.6f}, false},
                      DimCase{"part of the canvas", {0, 0, 100, 40}, Color{0, 0, 0, 0.6f}, false}));

// [SECTION] Playing a list back
struct CullCase {
    const char* what;
    RectF under;
    Color underTint;
    RectF over;
    bool overTransparentPicture;
    Color overTint;
    Mat2D overTransform;
    bool underDrawn;
};

void PrintTo(const CullCase& c, std::ostream* out) { *out << c.what; }

class Culling : public ::testing::TestWithParam<CullCase> {};

TEST_P(Culling, LeavesOutOnlyWhatNothingOfWouldShow) {
    const CullCase& c = GetParam();
    SpritePtr opaque = MemoryImageLoader::Make("over", 4, 4);
    SpritePtr clear = MemoryImageLoader::Make("over", 2, 1, {255, 0});
    DrawList list;
    list.DrawSprite(MemoryImageLoader::Make("under", 4, 4).get(), c.under, Mat2D::Identity(), c.underTint);
    list.DrawSprite(c.overTransparentPicture ? clear.get() : opaque.get(), c.over, c.overTransform, c.overTint);
    RecordingRenderer out;
    list.Replay(out);
    EXPECT_EQ(out.Find("under") != nullptr, c.underDrawn) << c.what;
    EXPECT_NE(out.Find("over"), nullptr) << c.what;
}

const Color kWhite = Color::White();
INSTANTIATE_TEST_SUITE_P(
    Replay, Culling,
    ::testing::Values(CullCase{"wholly under an opaque picture", {10, 10, 50, 50}, kWhite, {0, 0, 100, 100}, false, kWhite, {}, false},
                      CullCase{"partly out from under it", {10, 10, 100, 50}, kWhite, {0, 0, 100, 100}, false, kWhite, {}, true},
                      CullCase{"edge to edge on whole pixels", {0, 0, 100, 100}, kWhite, {0, 0, 100, 100}, false, kWhite, {}, false},
                      CullCase{"edge to edge at a fraction: it may round", {0.5f, 0, 99, 100}, kWhite, {0.5f, 0, 99, 100}, false, kWhite, {}, true},
                      CullCase{"under a picture with clear pixels", {10, 10, 50, 50}, kWhite, {0, 0, 100, 100}, true, kWhite, {}, true},
                      CullCase{"under a fading picture", {10, 10, 50, 50}, kWhite, {0, 0, 100, 100}, false, Color{1, 1, 1, 0.5f}, {}, true},
                      CullCase{"under a turned picture", {40, 40, 10, 10}, kWhite, {0, 0, 100, 100}, false, kWhite, Mat2D::Rotate(10), true},
                      CullCase{"fully transparent", {200, 200, 10, 10}, Color{1, 1, 1, 0}, {0, 0, 100, 100}, false, kWhite, {}, false}));

TEST(DrawListTest, ListsCompareByWhatTheyDraw) {
    SpritePtr s = MemoryImageLoader::Make("s", 4, 4);
    auto make = [&](const char* text) {
        DrawList l;
        l.DrawSprite(s.get(), {0, 0, 10, 10}, Mat2D::Identity(), kWhite);
        std::string owned = text;  // the list keeps its own copy of the text
        l.DrawText(TextRun{"font", 20, owned, {1, 2}, kWhite}, Mat2D::Identity());
        return l;
    };
    EXPECT_EQ(make("a"), make("a"));
    EXPECT_FALSE(make("a") == make("b"));
}

}  // namespace
}  // namespace qm::test
