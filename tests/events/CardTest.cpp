// The answer card's own rules: pictures (layers, frames, stub, mirror), colours and the
// consequences button, hover by mouse and by gamepad, and the turn callbacks.
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

struct Card : EventsFixture {};

TEST_F(Card, PicturesFollowTheirRecords) {
    Show(1);
    // Layered: the base, three layers shown in order and named after their pictures.
    CardScript& layered = card(1);
    EXPECT_EQ(layered.AnswerImage->sprite->name, "Card_layer");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(layered.AnswerSubImages[i]->node().activeSelf()) << i;
        EXPECT_EQ(layered.AnswerSubImages[i]->node().name, "Card_layer_" + std::to_string(i + 1));
    }
    // Frame cycling starts at frame 1 and is mirrored; the text is not.
    CardScript& frames = card(2);
    EXPECT_EQ(frames.AnswerImage->sprite->name, "Card_frames_1");
    EXPECT_FLOAT_EQ(frames.AnswerImage->node().localScale.x, -1.f);
    EXPECT_FLOAT_EQ(frames.AnswerText->node().localScale.x, 1.f);
    // A picture that does not exist shows the stub, with no layers.
    CardScript& missing = card(3);
    EXPECT_EQ(missing.AnswerImage->sprite->name, "Card_stub");
    for (auto* layer : missing.AnswerSubImages) EXPECT_FALSE(layer->node().activeSelf());
}

// Layers keep their own size against the base, at the scale that fits the base into the box.
TEST_F(Card, LayersKeepTheirOwnSizeAgainstTheBase) {
    sprites.sprites["Card_layer_2"] = MemoryImageLoader::Make("Card_layer_2", 4, 2);
    Show(1);
    CardScript& layered = card(1);
    const Vec2 box = layered.AnswerImage->node().Size();
    const float scale = std::min(box.x, box.y) / 8;  // the base is 8 x 8
    EXPECT_FLOAT_EQ(layered.AnswerSubImages[0]->node().Size().x, 8 * scale);
    EXPECT_FLOAT_EQ(layered.AnswerSubImages[1]->node().Size().x, 4 * scale);
    EXPECT_FLOAT_EQ(layered.AnswerSubImages[1]->node().Size().y, 2 * scale);
}

TEST_F(Card, FramesCycleOnlyWhileHovered) {
    Show(1);
    CardScript& frames = card(2);
    frames.CardHover();
    Wait(0.3);
    EXPECT_EQ(frames.AnswerImage->sprite->name, "Card_frames_2");
    Wait(0.25);
    EXPECT_EQ(frames.AnswerImage->sprite->name, "Card_frames_1");  // no frame 3: back to 1
    frames.CardUnhover();
    Wait(0.6);
    EXPECT_EQ(frames.AnswerImage->sprite->name, "Card_frames_1");
}

TEST_F(Card, LayeredPictureMovesOnlyWhileHovered) {
    Show(1);
    Node& picture = card(1).AnswerImage->node();
    float still = picture.localRotation.z;
    Wait(0.5);
    EXPECT_FLOAT_EQ(picture.localRotation.z, still);
    card(1).CardHover();
    Wait(0.5);
    EXPECT_NE(picture.localRotation.z, still);
    card(1).CardUnhover();
    float left = picture.localRotation.z;
    Wait(0.5);
    EXPECT_FLOAT_EQ(picture.localRotation.z, left);
    // A still picture never moves, hovered or not.
    card(3).CardHover();
    Wait(0.5);
    EXPECT_FLOAT_EQ(card(3).AnswerImage->node().localRotation.z, 0.f);
}

TEST_F(Card, SeenResultsTintTheCardAndOfferTheConsequencesOnlyForRealEffects) {
    profile.ShowResults = true;
    profile.OpenedResults = {1301, 1302};
    Show(13);
    // 1301 only rings a bell: tinted as seen, but nothing to explain.
    EXPECT_EQ(card(1).CardBG->color, canvas().CardOpenedColor);
    EXPECT_FALSE(card(1).ConsequencesButton->activeSelf());
    // 1302 changes a characteristic.
    EXPECT_TRUE(card(2).ConsequencesButton->activeSelf());
}

TEST_F(Card, WithoutShowResultsNothingIsMarked) {
    profile.ShowResults = false;
    profile.OpenedResults = {1301, 1302};
    Show(13);
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(card(c).CardBG->color, canvas().CardNormalColor) << c;
        EXPECT_FALSE(card(c).ConsequencesButton->activeSelf()) << c;
    }
}

TEST_F(Card, MouseHoverLightsTheCardWithoutScaling) {
    Show(1);
    auto& mouse = game.scene.input().devices.mouse;
    mouse.position = CardButton(screen, 3, 2)->CanvasCenter();
    Frame();
    EXPECT_TRUE(card(2).CardHovered());
    EXPECT_EQ(gm.HoveredCardNum, 1);
    EXPECT_TRUE(card(2).CardBG->outlineEnabled());
    Wait(0.3);
    EXPECT_FLOAT_EQ(card(2).node().localScale.x, card(2).cardScale());
    mouse.position = {10, 10};
    Frame();
    EXPECT_FALSE(card(2).CardHovered());
    EXPECT_FALSE(card(2).CardBG->outlineEnabled());
}

TEST_F(Card, GamepadSelectionGrowsTheCardAndShrinksThePreviousOne) {
    Show(1);
    canvas().IsGamepadInterface = true;
    card(1).CardHover();
    Wait(0.25);
    EXPECT_FLOAT_EQ(card(1).node().localScale.x, 1.1f * card(1).cardScale());
    card(2).CardHover();
    EXPECT_FALSE(card(1).CardHovered());
    Wait(0.25);
    EXPECT_FLOAT_EQ(card(2).node().localScale.x, 1.1f * card(2).cardScale());
    EXPECT_FLOAT_EQ(card(1).node().localScale.x, card(1).cardScale());
}

TEST_F(Card, ChoosingTurnsEveryCardEdgeOnBeforeTheResultFaceComesUp) {
    Show(1);
    Choose(2 + 1);  // answer 13, with a text and an item
    // Halfway through the turn: edge-on cards, the chosen one not yet flipped.
    Wait(0.1);
    EXPECT_FALSE(card(3).resultFaceShown());
    EXPECT_GT(std::abs(card(3).node().localRotation.y), 0.f);
    Wait(0.15);
    EXPECT_TRUE(card(3).resultFaceShown());
    Wait(0.5);
    EXPECT_FLOAT_EQ(card(3).node().localRotation.y, 0.f);
    EXPECT_FLOAT_EQ(std::abs(card(1).node().localRotation.y), 90.f);
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());
}

TEST_F(Card, ChoicesWaitForTheScrollToOpen) {
    Show(1);
    Choose(1);
    Wait(1.0);
    Next();
    Wait(0.1);
    // The scroll is rolling to event 2; a choice now is ignored.
    ASSERT_TRUE(ui->GetScrollPanel()->GetScrollOpening());
    card(1).AnswerButton();
    EXPECT_EQ(gm.CurrentEventNum, 2);
    Wait(1.5);
    EXPECT_FALSE(ui->GetScrollPanel()->GetScrollOpening());
}

TEST_F(Card, DealingToAHiddenCardPlaysNoTurn) {
    Show(9);  // one card dealt; cards 2 and 3 hidden
    ASSERT_FALSE(card(2).node().activeSelf());
    GameEventsAnswers answer = *gm.GameEventsText.find(1)->GameEventsAnswersText.find(11);
    card(2).SetAnswer(1, &answer, false);
    EXPECT_FALSE(card(2).animator->IsTriggerSet("Close"));
    EXPECT_FALSE(card(2).animator->IsTriggerSet("Open"));
}

}  // namespace
}  // namespace qm::test
