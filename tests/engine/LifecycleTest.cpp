/*
 * Checks the order in which a Scene calls its components' hooks, then how nodes are ordered,
 * reparented and placed. Recorder components append each hook to a log the test holds, and the
 * test compares the whole log, so an extra or missing call fails as well as a wrong order. The
 * first Tick, or Start, wakes the scene; hooks from later changes to the tree come inside the
 * changing call or in the next Tick. The tree and transform tests need no tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace qm {
namespace {

// Records every hook it receives as "name:Hook".
struct Recorder : Component {
    // Shared by all Recorders of a test, so one list shows the order across nodes.
    std::vector<std::string>* log;
    std::string id;
    // Lets a test change the scene in the middle of the Awake pass; it runs after the Awake entry
    // is logged.
    std::function<void(Recorder&)> onAwake;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Awake() override {
        log->push_back(id + ":Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { log->push_back(id + ":OnEnable"); }
    void Start() override { log->push_back(id + ":Start"); }
    void FixedUpdate() override { log->push_back(id + ":FixedUpdate"); }
    void Update() override { log->push_back(id + ":Update"); }
    void LateUpdate() override { log->push_back(id + ":LateUpdate"); }
    void OnDisable() override { log->push_back(id + ":OnDisable"); }
    void OnDestroy() override { log->push_back(id + ":OnDestroy"); }
};

TEST(Lifecycle, EveryAwakeRunsBeforeAnyStartAndStartBeforeFirstUpdate) {
    Scene scene;
    std::vector<std::string> log;
    Node* a = scene.root().AddChild("a");
    Node* b = a->AddChild("b");
    Node* hidden = scene.root().AddChild("hidden");
    hidden->SetActive(false);
    a->AddComponent<Recorder>(&log, "A");
    b->AddComponent<Recorder>(&log, "B");
    hidden->AddComponent<Recorder>(&log, "H");
    // A tick of 0.02 is long enough for one FixedUpdate; the first ticks of 0.016 in the tests
    // below log none.
    scene.Tick(0.02);
    std::vector<std::string> expected = {
        "A:Awake", "B:Awake", "H:Awake",        // every Awake, hidden ones included
        "A:OnEnable", "B:OnEnable",             // then OnEnable of the shown ones
        "A:Start", "B:Start",                   // Start before any update
        "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, AwakeThatHidesANodeSuppressesItsOnEnable) {
    Scene scene;
    std::vector<std::string> log;
    Node* panel = scene.root().AddChild("panel");
    auto* root = scene.root().AddChild("root")->AddComponent<Recorder>(&log, "Root");
    panel->AddComponent<Recorder>(&log, "Panel");
    // Panel comes first in the tree, so its Awake has already run when Root hides it. OnEnable
    // follows in a separate pass, which then skips it, and as it was never enabled it gets no
    // OnDisable either.
    root->onAwake = [panel](Recorder&) { panel->SetActive(false); };
    scene.Tick(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:Awake", "Root:Awake", "Root:OnEnable", "Root:Start", "Root:Update", "Root:LateUpdate"}));
}

TEST(Lifecycle, ShowingAndHidingCallsEnableAndDisableOnTheSubtree) {
    Scene scene;
    std::vector<std::string> log;
    Node* p = scene.root().AddChild("p");
    Node* c = p->AddChild("c");
    Node* off = p->AddChild("off");
    off->SetActive(false);
    c->AddComponent<Recorder>(&log, "C");
    off->AddComponent<Recorder>(&log, "Off");
    scene.Start();
    log.clear();
    // Hiding the parent leaves the child's own flag set, which is why showing the parent brings
    // the child back. The node switched off by itself stays off and gets no hook either time.
    p->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    p->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C:OnDisable", "C:OnEnable"}));
}

TEST(Lifecycle, ComponentAddedAfterStartIsAwokenAtOnceAndStartedBeforeItsUpdate) {
    Scene scene;
    std::vector<std::string> log;
    // This tick starts the still empty scene, so the component below arrives late.
    scene.Tick(0.016);
    Node* n = scene.root().AddChild("late");
    n->AddComponent<Recorder>(&log, "L");
    EXPECT_EQ(log, (std::vector<std::string>{"L:Awake", "L:OnEnable"}));
    scene.Tick(0.001);  // no fixed step due
    EXPECT_EQ(log, (std::vector<std::string>{"L:Awake", "L:OnEnable", "L:Start", "L:Update", "L:LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredButHooksRunAtOnce) {
    Scene scene;
    std::vector<std::string> log;
    Node* n = scene.root().AddChild("n");
    n->AddChild("child")->AddComponent<Recorder>(&log, "K");
    scene.Tick(0.016);
    log.clear();
    // The hooks reach the whole subtree inside this call, OnDisable before OnDestroy. The node
    // itself stays among the children until the next Tick has run.
    n->Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"K:OnDisable", "K:OnDestroy"}));
    EXPECT_EQ(scene.root().Find("n"), nullptr);  // gone for lookups at once
    EXPECT_EQ(scene.root().childCount(), 1u);    // freed at the end of the frame
    scene.Tick(0.016);
    EXPECT_EQ(scene.root().childCount(), 0u);
}

TEST(Tree, SiblingOrderAndReparenting) {
    Scene scene;
    Node* a = scene.root().AddChild("a");
    Node* b = scene.root().AddChild("b");
    Node* c = scene.root().AddChild("c");
    // The order goes from a, b, c to c, a, b, and SetAsLastSibling then makes it c, b, a.
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(scene.root().child(2), a);
    EXPECT_TRUE(b->SetParent(a));
    EXPECT_EQ(scene.root().Find("a/b"), b);
    // Refused with false, since accepting it would make a loop of parents.
    EXPECT_FALSE(a->SetParent(b));  // into its own subtree
}

TEST(Transform, AnchorsPivotRotationAndEdgeOnSquash) {
    Scene scene;  // canvas 1920x1080, root pivot top-left
    Node* n = scene.root().AddChild("card");
    n->sizeDelta = {200, 300};
    n->localPosition = {100, 0};
    // Centre anchor: the pivot sits at the canvas centre plus the position.
    EXPECT_EQ(n->WorldPosition(), (Vec2{1060, 540}));
    Node* full = scene.root().AddChild("full");
    full->Stretch();
    EXPECT_EQ(full->Size(), (Vec2{1920, 1080}));
    // A stretched node takes its size from the parent, so it follows the canvas without another
    // Stretch.
    scene.SetCanvasSize({2400, 1080});
    EXPECT_EQ(full->Size(), (Vec2{2400, 1080}));

    // Turning about y scales the width by the cosine and leaves the height: 90 degrees gives 0,
    // and 60 degrees gives 100 * 0.5 = 50. ApplyVector leaves out the node's position, so these
    // are pure lengths.
    n->localRotation.y = 90;  // edge-on: no width left
    Mat2D m = n->WorldMatrix();
    EXPECT_NEAR(m.ApplyVector({100, 0}).x, 0, 1e-3);
    EXPECT_NEAR(m.ApplyVector({0, 100}).y, 100, 1e-3);
    n->localRotation.y = 60;
    EXPECT_NEAR(n->WorldMatrix().ApplyVector({100, 0}).x, 50, 1e-3);
    n->localRotation = {0, 0, 90};
    Vec2 v = n->WorldMatrix().ApplyVector({100, 0});
    EXPECT_NEAR(v.x, 0, 1e-3);
    // The absolute value accepts a quarter turn in either direction.
    EXPECT_NEAR(std::fabs(v.y), 100, 1e-3);

    n->localRotation = {};
    n->localScale = {-1, 1};  // mirrored
    EXPECT_NEAR(n->WorldMatrix().ApplyVector({100, 0}).x, -100, 1e-3);
    // Set while the node is mirrored and centre-anchored, the world position must still read back
    // as given.
    n->SetWorldPosition({10, 20});
    EXPECT_NEAR(n->WorldPosition().x, 10, 1e-3);
    EXPECT_NEAR(n->WorldPosition().y, 20, 1e-3);
}

}  // namespace
}  // namespace qm
