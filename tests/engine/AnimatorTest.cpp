#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace qm {
namespace {

// A card: "Idle" until the trigger "Flip" turns it over in 0.5 s (rotation y 0 -> 90 -> 0), calling
// "ChangeCard" half way and "Opened" at the end, then "Open" while the bool "Opened" holds.
std::shared_ptr<AnimatorController> CardController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    AnimationClip flip;
    flip.Tween("", AnimProperty::RotationY, 0, 90, 0, 0.5f);
    flip.curves[0].keys = {{0, 0}, {0.25f, 90}, {0.5f, 0}};
    flip.Event(0.25f, "ChangeCard").Event(0.5f, "Opened");
    c->AddState("Flip", flip);
    AnimationClip open;
    open.Tween("", AnimProperty::Scale, 1, 1.1f, 0, 0.2f);
    c->AddState("Open", open);
    c->AddTransition("Idle", "Flip", {{AnimatorCondition::Trigger, "Flip"}});
    c->AddTransition("Flip", "Open", {{AnimatorCondition::If, "Opened"}}, true, 1);
    c->AddTransition("Open", "Idle", {{AnimatorCondition::IfNot, "Opened"}});
    return c;
}

struct AnimatorFixture : ::testing::Test {
    Scene scene;
    Node* card = scene.root().AddChild("card");
    Animator* anim = card->AddComponent<Animator>();
    std::vector<std::string> events;
    std::vector<float> rotationAtChange;
    void SetUp() override {
        anim->controller = CardController();
        anim->On("ChangeCard", [this] {
            events.push_back("ChangeCard");
            rotationAtChange.push_back(card->localRotation.y);
        });
        anim->On("Opened", [this] { events.push_back("Opened"); });
        scene.Start();
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) scene.Tick(0.05);
    }
};

TEST_F(AnimatorFixture, TriggerStartsTheClipAndEventsFireInOrderAtTheirTimes) {
    Run(0.2);
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetTrigger("Flip");
    Run(0.1);
    EXPECT_TRUE(anim->IsInState("Flip"));
    EXPECT_FALSE(anim->IsTriggerSet("Flip"));  // consumed
    Run(0.2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(rotationAtChange[0], 90, 0.1);  // half way, the pose is already edge-on
    Run(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"ChangeCard", "Opened"}));
    EXPECT_FLOAT_EQ(card->localRotation.y, 0);
    EXPECT_TRUE(anim->IsInState("Flip"));  // waits for the bool at its end
    anim->SetBool("Opened", true);
    Run(0.5);
    EXPECT_TRUE(anim->IsInState("Open"));
    EXPECT_NEAR(card->localScale.x, 1.1f, 1e-5);
    anim->SetBool("Opened", false);
    Run(0.05);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(events.size(), 2u);  // no event fires twice
}

TEST_F(AnimatorFixture, PlayAtANormalizedTimeSkipsEarlierEvents) {
    anim->Play("Flip", 0.6f);
    EXPECT_NEAR(card->localRotation.y, 72, 1e-3);  // 0.3 s: on the way back
    Run(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"Opened"}));
}

TEST_F(AnimatorFixture, DisabledAnimatorFreezesAndAHiddenNodeRestartsInTheDefaultState) {
    anim->SetTrigger("Flip");
    Run(0.1);
    anim->SetEnabled(false);
    float frozen = card->localRotation.y;
    Run(0.5);
    EXPECT_EQ(card->localRotation.y, frozen);
    EXPECT_TRUE(events.empty());
    anim->SetEnabled(true);
    card->SetActive(false);
    card->SetActive(true);
    Run(0.05);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

// Sixtieths of a second add up to just under 0.8 in float: the exit-time transition must still
// come after the clip's end and its event.
TEST_F(AnimatorFixture, AnEventAtTheEndFiresBeforeAnExitTimeTransitionLeaves) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    AnimationClip hop;
    hop.Tween("", AnimProperty::PositionY, 0, 1, 0, 0.8f).Event(0.8f, "Opened");
    c->AddState("Hop", hop);
    c->AddTransition("", "Hop", {{AnimatorCondition::Trigger, "Hop"}});
    c->AddTransition("Hop", "Idle", {}, true, 1);
    anim->controller = c;
    anim->Play("Idle");
    anim->SetTrigger("Hop");
    for (int i = 0; i < 60; ++i) scene.Tick(1.0 / 60);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(events, (std::vector<std::string>{"Opened"}));
}

TEST_F(AnimatorFixture, LoopingClipFiresItsEventEveryPass) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip pulse;
    pulse.loop = true;
    pulse.Tween("", AnimProperty::Opacity, 0, 1, 0, 0.2f).Event(0.2f, "Opened");
    c->AddState("Pulse", pulse);
    anim->controller = c;
    anim->Play("Pulse");
    Run(1.0);
    EXPECT_EQ(events.size(), 5u);
}

// A lamp sways with a period of its own (0.4 s) in a state whose clip is a 0.2 s fade: the sway
// goes on after the clip has ended, and an offset starts a second lamp elsewhere in its swing.
TEST_F(AnimatorFixture, RepeatingCurvesCycleForAsLongAsTheirStateLasts) {
    Node* lamp = card->AddChild("Lamp");
    Node* other = card->AddChild("Other");
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.Tween("", AnimProperty::Opacity, 0, 1, 0, 0.2f);
    AnimationCurve sway;
    sway.path = "Lamp";
    sway.property = AnimProperty::RotationZ;
    sway.keys = {{0, 0}, {0.1f, 10}, {0.2f, 0}, {0.3f, -10}, {0.4f, 0}};
    sway.repeat = true;
    clip.curves.push_back(sway);
    sway.path = "Other";
    sway.offset = 0.1f;
    clip.curves.push_back(sway);
    c->AddState("Sway", clip);
    anim->controller = c;
    anim->Play("Sway");
    struct Case {
        double at;
        float lamp, other;
    };
    double now = 0;
    for (Case k : {Case{0.05, 5, 5}, Case{0.1, 10, 0}, Case{0.3, -10, 0}, Case{0.45, 5, 5}, Case{2.1, 10, 0}}) {
        Run(k.at - now);
        now = k.at;
        EXPECT_NEAR(lamp->localRotation.z, k.lamp, 1e-3) << "at " << k.at;
        EXPECT_NEAR(other->localRotation.z, k.other, 1e-3) << "at " << k.at;
    }
}

// "Out" fades a part from wherever it is and then hides it; a part already hidden stays hidden.
TEST_F(AnimatorFixture, CurvesFromTheCurrentValueFadeWhatIsShownAndLeaveTheHiddenAlone) {
    Node* shown = card->AddChild("Shown");
    Node* hidden = card->AddChild("Hidden");
    shown->AddComponent<CanvasGroup>()->alpha = 0.8f;
    hidden->AddComponent<CanvasGroup>()->alpha = 1;
    hidden->SetActive(false);
    auto c = std::make_shared<AnimatorController>();
    AnimationClip out;
    for (const char* path : {"Shown", "Hidden"}) {
        out.Tween(path, AnimProperty::Opacity, 1, 0, 0, 0.4f).curves.back().fromCurrent = true;
        out.Tween(path, AnimProperty::Active, 1, 0, 0, 0.4f).curves.back().fromCurrent = true;
    }
    c->AddState("Out", out);
    anim->controller = c;
    anim->Play("Out");
    Run(0.2);
    EXPECT_NEAR(shown->GetComponent<CanvasGroup>()->alpha, 0.4f, 1e-4);  // half way from 0.8, not from 1
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    Run(0.25);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FLOAT_EQ(shown->GetComponent<CanvasGroup>()->alpha, 0);
}

}  // namespace
}  // namespace qm
