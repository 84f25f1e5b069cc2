#include "engine/DamagedArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/Composition.h"
#include "engine/Headless.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace qm::test {
namespace {

constexpr Vec2 kCanvas{1920, 1080};

bool Covered(const std::vector<RectF>& rects, Vec2 p) {
    for (const RectF& r : rects)
        if (r.Contains(p)) return true;
    return false;
}

struct DamageCase {
    const char* what;
    std::function<void(DrawList&)> before, after;
    std::vector<Vec2> changed;    // points that must be redrawn
    std::vector<Vec2> unchanged;  // points that need not be
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

SpritePtr Back() {
    static SpritePtr s = MemoryImageLoader::Make("back", 4, 4);
    return s;
}
SpritePtr Spark() {
    static SpritePtr s = MemoryImageLoader::Make("spark", 2, 1, {255, 0});
    return s;
}

void Background(DrawList& l) { l.DrawSprite(Back().get(), {0, 0, 1920, 1080}, Mat2D::Identity(), Color::White()); }
void Spark(DrawList& l, float x, float y) { l.DrawSprite(Spark().get(), {x, y, 16, 16}, Mat2D::Identity(), Color::White()); }
void Hud(DrawList& l) { l.DrawSprite(Spark().get(), {0, 0, 1920, 300}, Mat2D::Identity(), Color::White()); }
void Label(DrawList& l, const char* text) { l.DrawText(TextRun{"font", 20, text, {1000, 700}, Color::White()}, Mat2D::Identity()); }

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, CoversWhatChangedAndLeavesTheRest) {
    const DamageCase& c = GetParam();
    DrawList before, after;
    c.before(before);
    c.after(after);
    const std::vector<RectF> rects = DamagedArea(before, after, kCanvas);
    for (Vec2 p : c.changed) EXPECT_TRUE(Covered(rects, p)) << c.what << " at " << p.x << "," << p.y;
    for (Vec2 p : c.unchanged) EXPECT_FALSE(Covered(rects, p)) << c.what << " at " << p.x << "," << p.y;
    // No pixel is redrawn twice but for the clip's edge.
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const RectF &a = rects[i], &b = rects[j];
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << c.what;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Damage,
    ::testing::Values(
        DamageCase{"the same calls",
                   [](DrawList& l) {
                       Background(l);
                       Spark(l, 500, 500);
                   },
                   [](DrawList& l) {
                       Background(l);
                       Spark(l, 500, 500);
                   },
                   {},
                   {{508, 508}, {10, 10}}},
        // Both where it was and where it is, edge pixels included; the calls shared before and
        // after it (the background, the wide bar over it) are not redrawn for it.
        DamageCase{"a spark moved under a still bar",
                   [](DrawList& l) {
                       Background(l);
                       Spark(l, 500, 500);
                       Hud(l);
                   },
                   [](DrawList& l) {
                       Background(l);
                       Spark(l, 700, 900);
                       Hud(l);
                   },
                   {{500, 500}, {515.5f, 515.5f}, {708, 908}, {499, 499}},
                   {{100, 100}, {1800, 200}, {600, 700}, {1500, 1000}}},
        DamageCase{"a spark born",
                   [](DrawList& l) { Background(l); },
                   [](DrawList& l) {
                       Background(l);
                       Spark(l, 1900, 1070);
                   },
                   {{1910, 1075}},
                   {{10, 10}}},
        DamageCase{"a spark gone at the canvas's edge",
                   [](DrawList& l) {
                       Background(l);
                       Spark(l, -8, -8);
                   },
                   [](DrawList& l) { Background(l); },
                   {{2, 2}},
                   {{500, 500}}},
        DamageCase{"a spark turned",
                   [](DrawList& l) {
                       Background(l);
                       Spark(l, 500, 500);
                   },
                   [](DrawList& l) {
                       Background(l);
                       l.DrawSprite(Spark().get(), {-8, -8, 16, 16}, Mat2D::Translate({508, 508}) * Mat2D::Rotate(40), Color::White());
                   },
                   {{497, 508}, {508, 497}},
                   {{900, 900}}},
        DamageCase{"a text changed",
                   [](DrawList& l) {
                       Background(l);
                       Label(l, "seven");
                   },
                   [](DrawList& l) {
                       Background(l);
                       Label(l, "eight");
                   },
                   {{1000, 690}, {1060, 700}, {1001, 710}},
                   {{100, 100}, {1800, 1000}}},
        DamageCase{"a composed picture drawn anew",
                   [](DrawList& l) { l.DrawTarget(7, Color::White(), 1); },
                   [](DrawList& l) { l.DrawTarget(7, Color::White(), 2); },
                   {{0, 0}, {1919, 1079}, {960, 540}},
                   {}}));

// A still background under a mist over the whole screen, a small spark drifting over them and a
// bar far away: once moving, each frame is the frame's picture, redrawn only around the spark.
struct DriftingScene : ::testing::Test {
    Scene scene;
    RecordingRenderer out;
    Node* spark = nullptr;
    Node* mist = nullptr;
    Image* back = nullptr;

    void SetUp() override {
        out.targets = true;
        Node* b = scene.root().AddChild("Back");
        b->Stretch();
        back = b->AddComponent<Image>();
        back->sprite = MemoryImageLoader::Make("back", 4, 4);
        mist = scene.root().AddChild("Mist");
        mist->Stretch();
        mist->AddComponent<Image>()->sprite = MemoryImageLoader::Make("mist", 2, 1, {255, 0});
        spark = scene.root().AddChild("Spark");
        spark->sizeDelta = {16, 16};
        spark->AddComponent<Image>()->sprite = MemoryImageLoader::Make("spark", 2, 1, {255, 0});
        Node* bar = scene.root().AddChild("Bar");
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->sizeDelta = {0, 200};
        bar->AddComponent<Image>()->sprite = MemoryImageLoader::Make("bar", 2, 1, {255, 0});
        scene.Start();
    }
    std::vector<RecordingRenderer::Call> Frame(float x) {
        spark->localPosition = {x, 0};
        scene.Tick(1.0 / 60);
        scene.Render(out);
        return out.calls;
    }
};

TEST_F(DriftingScene, AMovingSparkRedrawsOnlyAroundItself) {
    for (int i = 0; i < 3; ++i) Frame(0);
    Frame(4);  // the first move: the frame's picture is drawn whole once
    const int resumed = out.resumed;
    const std::size_t whole = out.composed.rbegin()->second.size();
    for (int i = 2; i < 10; ++i) {
        const auto calls = Frame(4.f * i);
        ASSERT_EQ(calls.size(), 1u) << i;
        EXPECT_EQ(calls[0].kind, RecordingRenderer::Call::Target) << i;
        ASSERT_FALSE(out.clips.empty()) << i;
        float area = 0;
        for (const RectF& r : out.clips) area += r.w * r.h;
        EXPECT_LT(area, 0.02f * kCanvas.x * kCanvas.y) << i;
        // The spark, centred on the canvas, is inside what was redrawn.
        EXPECT_TRUE(Covered(out.clips, {960 + 4.f * i, 540})) << i;
        EXPECT_FALSE(Covered(out.clips, {960, 100})) << i;  // the bar's place
    }
    EXPECT_EQ(out.resumed, resumed + 8);
    // What the redrawn places got: the clear colour, the background and the spark, never the bar.
    bool bar = false, spark = false;
    const auto& picture = out.composed.rbegin()->second;
    for (std::size_t i = whole; i < picture.size(); ++i) {
        const auto& c = picture[i];
        bar = bar || c.name == "bar";
        spark = spark || c.name == "spark";
    }
    EXPECT_TRUE(spark);
    EXPECT_FALSE(bar);
}

TEST_F(DriftingScene, WhenMostOfTheScreenChangesTheFrameIsDrawnWhole) {
    for (int i = 0; i < 3; ++i) Frame(0);
    Frame(4);
    Frame(8);
    const int resumed = out.resumed;
    back->color = Color{0.5f, 0.5f, 0.5f, 1};  // the background darkens: every pixel changed
    const auto calls = Frame(12);
    EXPECT_EQ(out.resumed, resumed);
    EXPECT_GT(calls.size(), 1u);
}

// The window loop records each frame on a renderer without pictures before drawing it: the
// frame's picture is still redrawn in places, not drawn whole each time.
TEST_F(DriftingScene, AProbeDrawingFirstKeepsTheFramesPicture) {
    RecordingRenderer probe;
    auto frame = [&](float x) {
        spark->localPosition = {x, 0};
        scene.Tick(1.0 / 60);
        scene.Render(probe);
        scene.Render(out);
    };
    for (int i = 0; i < 3; ++i) frame(0);
    frame(4);
    const int compositions = out.compositions, resumed = out.resumed;
    for (int i = 2; i < 8; ++i) frame(4.f * i);
    EXPECT_EQ(out.compositions, compositions);
    EXPECT_EQ(out.resumed, resumed + 6);
}

// Without the mist the frame costs little more than the copy of a picture would.
TEST_F(DriftingScene, AFrameThatCoversLittleIsDrawnWhole) {
    mist->SetActive(false);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Frame(4.f * i).size(), 3u) << i;
    EXPECT_EQ(out.resumed, 0);
}

TEST_F(DriftingScene, APictureLostWithTheDeviceIsDrawnWholeAgain) {
    for (int i = 0; i < 3; ++i) Frame(0);
    Frame(4);
    Frame(8);
    out.LoseTargets();
    const int compositions = out.compositions, resumed = out.resumed;
    const auto calls = Frame(12);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(out.compositions, compositions + 1);
    EXPECT_EQ(out.resumed, resumed);
    EXPECT_EQ(out.composed.rbegin()->second.size(), 4u);  // back, mist, spark, bar: all of it
}

TEST_F(DriftingScene, WithoutOffscreenPicturesEveryFrameDrawsItsLayers) {
    out.targets = false;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Frame(4.f * i).size(), 4u) << i;
}

}  // namespace
}  // namespace qm::test
