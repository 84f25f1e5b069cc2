#include <gtest/gtest.h>

#include "engine/Headless.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace qm {
namespace {

struct WidgetFixture : ::testing::Test {
    Scene scene;
    void SetUp() override { scene.Start(); }
};

TEST_F(WidgetFixture, ToggleGroupKeepsOneOnAndRefusesSwitchingTheLastOff) {
    auto* group = scene.root().AddChild("group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        t.push_back(scene.root().AddChild("t" + std::to_string(i))->AddComponent<Toggle>());
        t.back()->SetGroup(group);
    }
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) t[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    t[0]->SetIsOn(true);
    t[2]->SetIsOn(true);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    t[2]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    group->allowSwitchOff = true;
    t[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetFixture, SliderClampsRoundsAndFollowsThePointer) {
    Node* n = scene.root().AddChild("slider");
    n->sizeDelta = {200, 20};
    n->AddComponent<Image>();
    auto* s = n->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(3.6f);
    s->SetValue(42);
    s->SetValue(10);  // unchanged: no notification
    EXPECT_EQ(seen, (std::vector<float>{4, 10}));
    // Pointer at a quarter of the width (the slider is centred on the canvas).
    scene.input().devices.mouse.position = {960 - 50, 540};
    scene.input().devices.mouse.buttons[0] = true;
    scene.Tick(1.0 / 60);
    EXPECT_EQ(s->value(), 3);  // 2.5 rounds to a whole number
}

TEST_F(WidgetFixture, DropdownOpensAListAndPicksAnOption) {
    Node* n = scene.root().AddChild("dropdown");
    n->sizeDelta = {300, 60};
    n->AddComponent<Image>();
    auto* caption = n->AddChild("Label")->AddComponent<Text>();
    auto* d = n->AddComponent<Dropdown>();
    d->captionText = caption;
    d->options = {{"Small", nullptr}, {"Large", nullptr}};
    d->RefreshShownValue();
    EXPECT_EQ(caption->text, "Small");
    d->OnSubmit();
    ASSERT_TRUE(d->expanded());
    d->list()->Find("Item 1")->GetComponent<Button>()->Press();
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(caption->text, "Large");
    EXPECT_FALSE(d->expanded());
}

TEST_F(WidgetFixture, ALongDropdownListShowsAWindowThatFollowsTheHighlightAndTheWheel) {
    Node* n = scene.root().AddChild("dropdown");
    n->sizeDelta = {300, 60};
    n->AddComponent<Image>();
    auto* d = n->AddComponent<Dropdown>();
    d->itemHeight = 40;
    d->visibleItemCount = 5;
    for (int i = 0; i < 20; ++i) d->options.push_back({"Option " + std::to_string(i), nullptr});
    d->SetValueWithoutNotify(1);
    d->OnSubmit();
    ASSERT_TRUE(d->expanded());
    auto shown = [&] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
            if (d->list()->Find("Item " + std::to_string(i))->activeSelf()) v.push_back(i);
        return v;
    };
    EXPECT_EQ(d->list()->sizeDelta.y, 5 * 40);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    d->MoveHighlight(7);  // to 8: the window follows, keeping it at its bottom
    EXPECT_EQ(d->highlighted(), 8);
    EXPECT_EQ(shown(), (std::vector<int>{4, 5, 6, 7, 8}));
    d->MoveHighlight(-100);
    EXPECT_EQ(d->highlighted(), 0);
    EXPECT_EQ(d->firstShown(), 0);
    // The wheel over the list scrolls it, and the entry under the pointer takes the highlight.
    auto& mouse = scene.input().devices.mouse;
    mouse.position = d->list()->CanvasCenter();
    mouse.scroll = {0, -1};
    scene.Tick(1.0 / 60);
    EXPECT_EQ(d->firstShown(), 1);
    mouse.scroll = {};
    scene.Tick(1.0 / 60);
    EXPECT_EQ(d->highlighted(), 3);  // the middle of the window of 1..5
    mouse.position = {0, 0};
    scene.Tick(1.0 / 60);
    d->ScrollBy(100);
    EXPECT_EQ(d->firstShown(), 15);
    // Submit picks the highlighted entry; cancelling another opening keeps it.
    d->MoveHighlight(-100);
    d->MoveHighlight(3);
    d->OnSubmit();
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(d->value(), 3);
    d->OnSubmit();
    d->MoveHighlight(5);
    EXPECT_TRUE(d->CancelList());
    EXPECT_EQ(d->value(), 3);
    EXPECT_FALSE(d->CancelList());
}

TEST_F(WidgetFixture, LayoutGroupsPlaceShownChildrenInOrder) {
    Node* row = scene.root().AddChild("row");
    row->sizeDelta = {500, 100};
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding.left = 5;
    for (int i = 0; i < 3; ++i) row->AddChild("c" + std::to_string(i))->sizeDelta = {100, 50};
    row->child(1)->SetActive(false);
    h->Arrange();
    // Row rect starts at canvas x 960 - 250 = 710.
    EXPECT_FLOAT_EQ(row->child(0)->WorldPosition().x, 710 + 5 + 50);
    EXPECT_FLOAT_EQ(row->child(2)->WorldPosition().x, 710 + 5 + 110 + 50);

    Node* grid = scene.root().AddChild("grid");
    grid->sizeDelta = {330, 500};
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    for (int i = 0; i < 4; ++i) grid->AddChild("g" + std::to_string(i));
    g->Arrange();
    EXPECT_FLOAT_EQ(grid->child(3)->LocalMatrix().tx - grid->LocalRect().x, 50);   // second row, first column
    EXPECT_FLOAT_EQ(grid->child(3)->LocalMatrix().ty - grid->LocalRect().y, 160);
    // The block aligns as a whole: at the bottom right, its two rows end at the grid's corner.
    g->childAlignment = TextAlign::BottomRight;
    g->Arrange();
    EXPECT_FLOAT_EQ(grid->child(0)->LocalMatrix().tx - grid->LocalRect().x, 330 - 320 + 50);
    EXPECT_FLOAT_EQ(grid->child(3)->LocalMatrix().ty - grid->LocalRect().y, 500 - 50);
}

TEST(CanvasScaler, MatchesWidthOrHeight) {
    Scene scene;
    auto* s = scene.root().AddComponent<CanvasScaler>();
    s->matchWidthOrHeight = 1;
    EXPECT_EQ(s->CanvasSizeFor({2400, 1080}), (Vec2{2400, 1080}));
    EXPECT_EQ(s->CanvasSizeFor({3840, 2160}), (Vec2{1920, 1080}));
    s->matchWidthOrHeight = 0;
    Vec2 four3 = s->CanvasSizeFor({1024, 768});
    EXPECT_FLOAT_EQ(four3.x, 1920);
    EXPECT_FLOAT_EQ(four3.y, 1440);
}

TEST(Rendering, DrawsInTreeOrderWithGroupOpacityAndSkipsHidden) {
    Scene scene;
    Node* a = scene.root().AddChild("a");
    a->sizeDelta = {100, 100};
    a->AddComponent<Image>()->sprite = MemoryImageLoader::Make("A", 10, 10);
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* b = a->AddChild("b");
    b->sizeDelta = {50, 50};
    b->AddComponent<Image>()->sprite = MemoryImageLoader::Make("B", 10, 10);
    Node* hidden = scene.root().AddChild("h");
    hidden->AddComponent<Image>()->sprite = MemoryImageLoader::Make("H", 10, 10);
    hidden->SetActive(false);
    auto* t = scene.root().AddChild("t")->AddComponent<Text>();
    t->node().sizeDelta = {400, 100};
    t->text = "Hello";
    scene.Tick(1.0 / 60);
    RecordingRenderer r;
    scene.Render(r);
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].name, "A");
    EXPECT_FLOAT_EQ(r.calls[1].color.a, 0.5f);
    EXPECT_EQ(r.calls[1].name, "B");
    EXPECT_EQ(r.calls[0].canvasBounds, (RectF{910, 490, 100, 100}));
    EXPECT_EQ(r.calls[2].name, "Hello");
}

// A covering picture fills its node's rect whatever the shapes and loses only its overflow, evenly
// from both sides; a picture of the rect's own shape is drawn whole.
TEST(Rendering, ACoveringPictureIsCroppedNeverStretched) {
    struct Case {
        int w, h;      // the picture
        RectF source;  // the part drawn over the 200x100 rect
    };
    for (const Case& c : {Case{100, 100, {0, 0.25f, 1, 0.5f}}, Case{400, 100, {0.25f, 0, 0.5f, 1}}, Case{1920, 960, {0, 0, 1, 1}}}) {
        Scene scene;
        Node* n = scene.root().AddChild("bg");
        n->sizeDelta = {200, 100};
        auto* img = n->AddComponent<Image>();
        img->sprite = MemoryImageLoader::Make("P", c.w, c.h);
        img->cover = true;
        img->preserveAspect = true;  // covering wins over fitting inside
        scene.Tick(1.0 / 60);
        RecordingRenderer r;
        scene.Render(r);
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0].canvasBounds, (RectF{860, 490, 200, 100})) << c.w << "x" << c.h;
        const RectF& s = r.calls[0].source;
        EXPECT_NEAR(s.x, c.source.x, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.source.y, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(s.w, c.source.w, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(s.h, c.source.h, 1e-6) << c.w << "x" << c.h;
        // The drawn part keeps the picture's shape: 200x100 of rect for s.w x s.h of the picture.
        EXPECT_NEAR((s.w * c.w) / (s.h * c.h), 2.f, 1e-4);
    }
}

// Hit tests read the picture's opacity where it is drawn: a picture four times as wide as its
// square rect shows only its middle quarter, so its opaque outer pixels, cropped away, never hit.
TEST(Rendering, ACoveringPictureIsHitWhereItShows) {
    Scene scene;
    Node* n = scene.root().AddChild("bg");
    n->sizeDelta = {100, 100};
    auto* img = n->AddComponent<Image>();
    img->sprite = MemoryImageLoader::Make("P", 4, 1, {255, 0, 0, 255});  // opaque, clear, clear, opaque
    img->cover = true;
    img->alphaHitTestMinimumThreshold = 0.5f;
    scene.Start();
    EXPECT_FALSE(img->RaycastHit({-49, 0}));
    EXPECT_FALSE(img->RaycastHit({49, 0}));
    img->cover = false;  // stretched, the whole picture shows and its edges hit
    EXPECT_TRUE(img->RaycastHit({-49, 0}));
    EXPECT_TRUE(img->RaycastHit({49, 0}));
}

// A mask that covers only the box of a picture's drawing reads as the whole picture's would:
// the box's own opacities inside it, clear outside it.
TEST(Rendering, AMaskOfTheDrawingsBoxIsClearAroundIt) {
    auto boxed = std::make_shared<Sprite>(*MemoryImageLoader::Make("P", 10, 5, {0, 128, 255, 255, 64, 0}));
    boxed->alphaBox = {4, 2, 3, 2};  // columns 4..6 of rows 2 and 3
    struct Case {
        int x, y;
        float alpha;
    } cases[] = {{4, 2, 0}, {5, 2, 128 / 255.f}, {6, 2, 1}, {4, 3, 1}, {5, 3, 64 / 255.f}, {6, 3, 0},
                 {3, 2, 0}, {7, 3, 0},           {5, 1, 0}, {5, 4, 0}, {0, 0, 0},          {9, 4, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(boxed->AlphaAt(c.x / 9.f, c.y / 4.f), c.alpha) << c.x << "," << c.y;
}

}  // namespace
}  // namespace qm
