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
    Node* label = nullptr;
    ComposedLayers* layers = nullptr;

    void SetUp() override {
        out.targets = true;
        // The still bottom alone: redrawing the changed places is DamagedAreaTest's.
        scene.redrawChangedPlaces = false;
        group = scene.root().AddChild("Background");
        group->Stretch();
        layers = group->AddComponent<ComposedLayers>();
        Picture(group, "Back", back);
        top = Picture(group, "Layer", layer);
        label = scene.root().AddChild("Label");
        label->sizeDelta = {100, 40};
        label->AddComponent<Image>()->color = Color{1, 0, 0, 0.5f};
        scene.Start();
    }
    std::vector<std::string> Frame() {
        scene.Tick(1.0 / 60);
        scene.Render(out);
        return Names(out.calls);
    }
    // What the frame's own picture holds (the one composed last).
    std::vector<std::string> Composed() { return Names(out.composed.rbegin()->second); }
};

using Calls = std::vector<std::string>;

TEST_F(ComposedScene, AStillFrameIsComposedOnceAndThenDrawnAsOneOpaquePicture) {
    EXPECT_EQ(Frame(), (Calls{"back", "layer", "fill"}));  // nothing to compare with yet
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Frame(), (Calls{"target"}));
    const int composed = out.compositions;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), (Calls{"target"}));
    EXPECT_EQ(out.compositions, composed);
}

// What changes above the picture is drawn directly over it; what changes under it is drawn
// directly until it is still again. Each way a call can change counts.
TEST_F(ComposedScene, AChangedCallIsDrawnDirectlyAndComposedAgainOnceStill) {
    Image* mark = label->GetComponent<Image>();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Change> changes{
        {"tint",
         [&] {
             mark->color = Color{0, 1, 0, 0.5f};
         }},
        {"picture",
         [&] {
             mark->sprite = MemoryImageLoader::Make("other", 2, 1, {255, 0});
         }},
        {"rect",
         [&] {
             label->sizeDelta = {50, 40};
         }},
        {"transform",
         [&] {
             label->localRotation = {0, 0, 5};
         }},
    };
    for (int i = 0; i < 4; ++i) Frame();
    for (auto& change : changes) {
        change.apply();
        Calls moving = Frame();
        EXPECT_EQ(moving.size(), 2u) << change.what;
        EXPECT_EQ(moving.front(), "target") << change.what;  // the background stays cached
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_EQ(Frame(), (Calls{"target"})) << change.what;  // come to rest: one picture again
    }
    top->node().SetActive(false);  // under the picture: all of it is drawn anew
    EXPECT_EQ(Frame(), (Calls{"back", "other"}));
}

TEST_F(ComposedScene, WhatMovesIsNeverComposedWhatLiesUnderItIs) {
    for (int i = 0; i < 8; ++i) {
        label->localPosition = {static_cast<float>(i), 0};
        Calls calls = Frame();
        if (i > 1) {
            EXPECT_EQ(calls, (Calls{"target", "fill"})) << i;
        }
    }
    EXPECT_EQ(Composed(), (Calls{"back", "layer"}));
}

// While something under the group moves, the frame has no still bottom; the group keeps its own,
// and what it hides is not drawn at all.
TEST_F(ComposedScene, AGroupKeepsItsPictureWhileWhatLiesUnderItMoves) {
    Node* under = scene.root().AddChild("Under");
    under->SetAsFirstSibling();
    under->sizeDelta = {10, 10};
    under->AddComponent<Image>()->sprite = MemoryImageLoader::Make("under", 4, 4);
    for (int i = 0; i < 6; ++i) {
        under->localPosition = {static_cast<float>(i), 0};
        Calls calls = Frame();
        if (i > 0) {
            EXPECT_EQ(calls, (Calls{"target", "fill"})) << i;
        }
    }
    EXPECT_EQ(layers->composition.redraws(), 1);
}

// A group without an opaque picture over the whole canvas would blend differently as one picture.
TEST_F(ComposedScene, AGroupThatIsNotOpaqueAllOverIsDrawnAsItsLayers) {
    Node* under = scene.root().AddChild("Under");
    under->SetAsFirstSibling();
    under->Stretch();
    under->AddComponent<Image>()->sprite = MemoryImageLoader::Make("under", 4, 4);
    group->GetComponentInChildren<Image>()->node().sizeDelta = {-200, 0};
    for (int i = 0; i < 4; ++i) {
        under->GetComponent<Image>()->color = Color{1 - 0.1f * i, 1, 1, 1};  // keeps the frame from being composed
        EXPECT_EQ(Frame(), (Calls{"under", "back", "layer", "fill"})) << i;
    }
    EXPECT_EQ(layers->composition.redraws(), 0);
}

// A group fading out over what lies under it (a change of background) is its picture drawn at the
// group's opacity, the same picture whatever the opacity; without pictures each layer fades.
TEST_F(ComposedScene, AFadingGroupIsItsPictureDrawnAtTheGroupsOpacity) {
    Node* under = scene.root().AddChild("Under");
    under->SetAsFirstSibling();
    under->Stretch();
    under->AddComponent<Image>()->sprite = MemoryImageLoader::Make("under", 4, 4);
    auto* fade = group->AddComponent<CanvasGroup>();
    for (int i = 0; i < 4; ++i) Frame();
    const int redraws = layers->composition.redraws();
    for (float opacity : {0.9f, 0.5f, 0.1f}) {
        fade->alpha = opacity;
        EXPECT_EQ(Frame(), (Calls{"under", "target", "fill"})) << opacity;
        ExpectColor(out.calls[1].color, {1, 1, 1, opacity});
    }
    EXPECT_EQ(layers->composition.redraws(), redraws);
    out.targets = false;
    fade->alpha = 0.5f;
    EXPECT_EQ(Frame(), (Calls{"under", "back", "layer", "fill"}));
    ExpectColor(out.Find("back")->color, {1, 1, 1, 0.5f});
    ExpectColor(out.Find("layer")->color, {1, 1, 1, 0.5f});
    fade->alpha = 0;
    EXPECT_EQ(Frame(), (Calls{"under", "fill"}));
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
    for (int i = 0; i < 4; ++i) Frame();
    const int composed = out.compositions;
    out.LoseTargets();
    EXPECT_EQ(Frame(), (Calls{"target", "fill"}));  // the group at once, then the frame over it
    EXPECT_EQ(Frame(), (Calls{"target"}));
    EXPECT_EQ(out.compositions, composed + 2);
}

// A frame drawn twice in one tick (the window loop's probe, then the real frame) is one frame: a
// part that changed is not taken for still by the second drawing.
TEST_F(ComposedScene, TwoDrawingsOfOneTickAreOneFrame) {
    RecordingRenderer probe;
    for (int i = 0; i < 4; ++i) {
        top->color = Color{1 - 0.1f * i, 1, 1, 1};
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
    const double labelArea = 100 * 40 / (1920.0 * 1080);
    DrawFigures direct = frame();
    EXPECT_NEAR(direct.blendedScreens, 1 + labelArea, 1e-6);  // the layer and the label
    DrawFigures composing = frame();
    EXPECT_EQ(composing.composed, 1);
    EXPECT_NEAR(composing.blendedScreens, 1 + labelArea, 1e-6);
    for (int i = 0; i < 3; ++i) frame();
    DrawFigures still = frame();
    EXPECT_EQ(still.composed, 0);
    EXPECT_EQ(still.quads, 1);
    EXPECT_NEAR(still.coveredScreens, 1, 1e-6);
    EXPECT_NEAR(still.blendedScreens, 0, 1e-6);
}

// The scene under a modal panel, with its black dimmer: the dimmer is not drawn, what lies under
// it is drawn darkened (the same picture), and the panel over it as ever.
struct BackdropScene : ::testing::Test {
    Scene scene;
    RecordingRenderer out;
    Image* game = nullptr;
    Node* ember = nullptr;
    Node* dimmer = nullptr;

    void SetUp() override {
        out.targets = true;
        scene.redrawChangedPlaces = false;  // the calls themselves, not a picture of them
        game = Picture(&scene.root(), "Game", MemoryImageLoader::Make("game", 4, 4));
        game->node().AddComponent<ComposedLayers>();
        ember = scene.root().AddChild("Ember");
        ember->sizeDelta = {10, 10};
        ember->AddComponent<Image>()->sprite = MemoryImageLoader::Make("ember", 2, 1, {255, 0});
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

TEST_F(BackdropScene, UnderAPanelTheMovingScreenIsDrawnDarkenedWithoutTheDimmer) {
    for (int i = 0; i < 6; ++i) {
        ember->localPosition = {0, -10.f * i};
        Calls calls = Frame();
        EXPECT_EQ(calls, (Calls{"game", "ember", "hud", "panel"})) << i;  // one opaque picture: no need to compose it
        ExpectColor(out.Find("ember")->color, {0.4f, 0.4f, 0.4f, 1});
        ExpectColor(out.Find("panel")->color, Color::White());
    }
    ExpectColor(out.calls.front().color, {0.4f, 0.4f, 0.4f, 1});
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Frame(), (Calls{"target"}));  // all still: one picture
    dimmer->SetActive(false);               // the panel closed
    Frame();
    ExpectColor(out.Find("ember")->color, Color::White());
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
    const float keep = list.FoldDimmer(1, {100, 50}, Color{0.5f, 0.5f, 0.5f, 1});
    EXPECT_NEAR(keep, c.folded ? 0.4f : 1.f, 1e-6) << c.what;
    ASSERT_EQ(list.calls().size(), 2u) << c.what;
    if (c.folded) {
        // The clear colour first, darkened too, then the picture, darkened.
        ExpectColor(list.calls()[0].color, {0.2f, 0.2f, 0.2f, 1});
        EXPECT_EQ(list.calls()[0].sprite, nullptr);
        ExpectColor(list.calls()[1].color, {0.4f, 0.2f, 0.4f, 0.8f});
    } else {
        ExpectColor(list.calls()[0].color, {1, 0.5f, 1, 0.8f});
        ExpectColor(list.calls()[1].color, c.color);
    }
}

INSTANTIATE_TEST_SUITE_P(Backdrops, Dimmer,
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
    SpritePtr under = MemoryImageLoader::Make("under", 4, 4);
    DrawList list;
    list.DrawSprite(under.get(), c.under, Mat2D::Identity(), c.underTint);
    list.DrawSprite(c.overTransparentPicture ? clear.get() : opaque.get(), c.over, c.overTransform, c.overTint);
    RecordingRenderer out;
    list.Replay(out);
    EXPECT_EQ(out.Find("under") != nullptr, c.underDrawn) << c.what;
    EXPECT_NE(out.Find("over"), nullptr) << c.what;
}

const Color kWhite = Color::White();
INSTANTIATE_TEST_SUITE_P(
    Replay, Culling,
    ::testing::Values(
        CullCase{"wholly under an opaque picture", {10, 10, 50, 50}, kWhite, {0, 0, 100, 100}, false, kWhite, {}, false},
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
