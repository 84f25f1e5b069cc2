#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Scene.h"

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

}  // namespace
}  // namespace qm
