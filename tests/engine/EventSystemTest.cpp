/*
 * Drives a Scene's event system with pointer, touch and action input and checks which node is hit,
 * which hover events are sent and when a Button clicks. Most tests lay out boxes, set the mouse
 * state and tick one frame, since events are sent during Tick; Raycast alone can be asked without
 * one. The quick-click cases queue device events instead, so that several changes arrive before a
 * single frame. Hover components write to a log owned by the test, which makes the order of events
 * comparable.
 */
#include <gtest/gtest.h>

#include "engine/Headless.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace qm {
namespace {

// Logs the node's name with each enter and exit. The log is borrowed, and EventMask names the
// pointer events the component wants.
struct Hover : Component {
    std::vector<std::string>* log;
    explicit Hover(std::vector<std::string>* l) : log(l) {}
    unsigned EventMask() const override { return PointerEnterExit; }
    void OnPointerEnter(const PointerEvent&) override { log->push_back(node().name + ":enter"); }
    void OnPointerExit(const PointerEvent&) override { log->push_back(node().name + ":exit"); }
};

struct Events : ::testing::Test {
    Scene scene;
    // Anchors and pivot at {0, 0} make the box cover pos to pos + size on the canvas, so tests can
    // pick points by plain arithmetic. The Image gives the raycast something to hit.
    Node* Box(Node* parent, const char* name, Vec2 pos, Vec2 size) {
        Node* n = parent->AddChild(name);
        n->anchorMin = n->anchorMax = {0, 0};
        n->pivot = {0, 0};
        n->localPosition = pos;
        n->sizeDelta = size;
        n->AddComponent<Image>();
        return n;
    }
    // Sets the mouse state and runs one frame. The button is up unless asked for, so a plain move
    // also releases a button held by the call before.
    void PointerAt(Vec2 p, bool down = false) {
        scene.input().devices.mouse.position = p;
        scene.input().devices.mouse.buttons[0] = down;
        scene.Tick(1.0 / 60);
    }
    void SetUp() override { scene.Start(); }
};

// Both boxes cover (150, 150) and front, added later, is drawn on top. Each change then takes away
// one candidate: front by its own flag, back first by its group and then by being inactive.
TEST_F(Events, TopmostDrawnGraphicIsHitAndNonTargetsAreSkipped) {
    Node* back = Box(&scene.root(), "back", {0, 0}, {500, 500});
    Node* front = Box(&scene.root(), "front", {100, 100}, {100, 100});
    EXPECT_EQ(scene.events().Raycast({150, 150}), front);
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(scene.events().Raycast({150, 150}), back);
    back->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(scene.events().Raycast({150, 150}), nullptr);
    back->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    back->SetActive(false);
    EXPECT_EQ(scene.events().Raycast({150, 150}), nullptr);
}

TEST_F(Events, AlphaHitTestAtHalfOpacity) {
    // 2x1 picture: the left pixel at opacity 127/255 (just under 0.5), the right one at 128/255.
    Node* n = Box(&scene.root(), "icon", {0, 0}, {200, 100});
    auto* img = n->GetComponent<Image>();
    img->sprite = MemoryImageLoader::Make("icon", 2, 1, {127, 128});
    EXPECT_EQ(scene.events().Raycast({20, 50}), n);  // no threshold: the whole rect
    // The box is 200 wide over two pixels, so x = 20 reads the left one, 127/255 = 0.498, and
    // misses, while x = 180 reads the right one, 128/255 = 0.502, and hits.
    img->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_EQ(scene.events().Raycast({20, 50}), nullptr);
    EXPECT_EQ(scene.events().Raycast({180, 50}), n);
}

// Entering goes from the outermost node inwards. Moving from the button to bare panel sends only
// the button's exit, because the panel is still in the chain under the pointer.
TEST_F(Events, EnterAndExitFollowTheAncestorChain) {
    std::vector<std::string> log;
    Node* panel = Box(&scene.root(), "panel", {0, 0}, {400, 400});
    Node* button = Box(panel, "button", {10, 10}, {100, 100});
    panel->AddComponent<Hover>(&log);
    button->AddComponent<Hover>(&log);
    PointerAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "button:enter"}));
    EXPECT_TRUE(scene.events().IsPointerOverGameObject());
    log.clear();
    PointerAt({300, 300});  // still inside the panel
    EXPECT_EQ(log, (std::vector<std::string>{"button:exit"}));
    log.clear();
    PointerAt({1000, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:exit"}));
    EXPECT_FALSE(scene.events().IsPointerOverGameObject());
}

TEST_F(Events, ClickNeedsPressAndReleaseOverTheSameButton) {
    Node* a = Box(&scene.root(), "a", {0, 0}, {100, 100});
    Box(&scene.root(), "b", {200, 0}, {100, 100});
    int clicks = 0;
    auto* button = a->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    PointerAt({50, 50}, true);
    PointerAt({50, 50}, false);
    EXPECT_EQ(clicks, 1);
    PointerAt({50, 50}, true);
    PointerAt({250, 50}, false);  // released elsewhere
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    PointerAt({50, 50}, true);
    PointerAt({50, 50}, false);
    EXPECT_EQ(clicks, 1);
    // The button's own flag is set back first, so that only the CanvasGroup can be what stops the
    // next click.
    button->interactable = true;
    a->AddComponent<CanvasGroup>()->interactable = false;
    PointerAt({50, 50}, true);
    PointerAt({50, 50}, false);
    EXPECT_EQ(clicks, 1);
}

// With a gamepad in use, a pointer left resting takes no hover when what covered a button goes
// away; its first move, or a press where it rests, makes it count again.
TEST_F(Events, ARestingPointerIsIgnoredUntilItMovesOrPresses) {
    std::vector<std::string> log;
    Node* button = Box(&scene.root(), "button", {0, 0}, {100, 100});
    button->AddComponent<Hover>(&log);
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Node* cover = Box(&scene.root(), "cover", {0, 0}, {400, 400});
    // Both passes share one scene: the first ends the rest by moving, the second by pressing. The
    // cover is put back at the start of each so that the button begins out of reach.
    for (bool byPress : {false, true}) {
        SCOPED_TRACE(byPress ? "press" : "move");
        cover->SetActive(true);
        PointerAt({50, 50});
        scene.events().ignoreRestingPointer = true;
        // One more frame at the same spot with the flag set leaves the pointer resting under the
        // cover; clearing the log then drops any hover events of the setup.
        PointerAt({50, 50});
        log.clear();
        cover->SetActive(false);
        PointerAt({50, 50});
        PointerAt({50, 50});
        // gtest evaluates the streamed message only on failure, when the log has an entry, so
        // front() is not called on an empty log.
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_FALSE(scene.events().IsPointerOverGameObject());
        if (byPress) {
            PointerAt({50, 50}, true);
            PointerAt({50, 50}, false);
            // The move pass makes no click, so the count is 1 only if the press that woke the
            // pointer was also delivered to the button.
            EXPECT_EQ(clicks, 1) << "the press that ends the rest is not lost";
        } else {
            PointerAt({51, 50});
        }
        EXPECT_EQ(log, (std::vector<std::string>{"button:enter"}));
        // The event system clears the flag itself once the pointer counts again, which is why each
        // pass sets it anew.
        EXPECT_FALSE(scene.events().ignoreRestingPointer);
    }
}

// A quick click or tap: the press and the release (and any move) arrive between two frames.
struct QuickCase {
    // Also the suffix of the generated test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    std::vector<InputEvent> arrived;
    int clicks;
};
void PrintTo(const QuickCase& c, std::ostream* os) { *os << c.name; }

// Events is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class QuickClicks : public Events, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickClicks, APressAndReleaseWithinOneFrameClick) {
    Node* a = Box(&scene.root(), "a", {0, 0}, {100, 100});
    Box(&scene.root(), "b", {200, 0}, {100, 100});
    int clicks = 0;
    a->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    scene.input().devices.touchscreen.present = true;
    for (auto& e : GetParam().arrived) scene.input().devices.Queue(e);
    // The longest case queues four button changes, so four frames suffice even if each frame takes
    // only one.
    for (int frame = 0; frame < 4; ++frame) scene.Tick(1.0 / 60);
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Events, QuickClicks,
    ::testing::Values(QuickCase{"Click", {InputEvent::MouseButton(0, true, {50, 50}), InputEvent::MouseButton(0, false, {50, 50})}, 1},
                      QuickCase{"DoubleClick",
                                {InputEvent::MouseButton(0, true, {50, 50}), InputEvent::MouseButton(0, false, {50, 50}),
                                 InputEvent::MouseButton(0, true, {50, 50}), InputEvent::MouseButton(0, false, {50, 50})},
                                2},
                      QuickCase{"Tap", {InputEvent::TouchDown(4, {50, 50}), InputEvent::TouchUp(4)}, 1},
                      // Each change keeps the position it came with: pressed on a, released on b is no click.
                      QuickCase{"PressedHereReleasedThere",
                                {InputEvent::MouseButton(0, true, {50, 50}), InputEvent::MouseMove({250, 50}),
                                 InputEvent::MouseButton(0, false, {250, 50})},
                                0},
                      QuickCase{"PressedThereReleasedHere",
                                {InputEvent::MouseButton(0, true, {250, 50}), InputEvent::MouseButton(0, false, {50, 50})},
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Only one node is selected at a time, and the submit action clicks whichever it is, here b.
TEST_F(Events, SelectionCallsDeselectThenSelectAndSubmitClicks) {
    Node* a = Box(&scene.root(), "a", {0, 0}, {100, 100});
    Node* b = Box(&scene.root(), "b", {0, 200}, {100, 100});
    auto* ba = a->AddComponent<Button>();
    auto* bb = b->AddComponent<Button>();
    scene.events().SetSelectedGameObject(a);
    EXPECT_TRUE(ba->selected());
    scene.events().SetSelectedGameObject(b);
    EXPECT_FALSE(ba->selected());
    EXPECT_TRUE(bb->selected());
    InputActionAsset set(scene.input(), "test");
    auto& submit = set.AddMap("UI").AddAction("Submit", ActionType::Button);
    set.Enable();
    scene.events().submitAction = &submit;
    int clicks = 0;
    bb->onClick.AddListener([&] { ++clicks; });
    // The injected value is not reset between the two ticks, so the second sees a held button; a
    // click for every frame held would give 2.
    submit.Inject({1, 0});
    scene.Tick(1.0 / 60);
    scene.Tick(1.0 / 60);  // held: no second submit
    EXPECT_EQ(clicks, 1);
    // Destroying the selected node must clear the selection, or the event system would keep
    // pointing at a node that is gone.
    b->Destroy();
    EXPECT_EQ(scene.events().currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace qm
