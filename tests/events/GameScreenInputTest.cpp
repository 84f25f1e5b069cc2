// The game screen's own controls: keyboard and gamepad choice of cards, location effects, the
// background animation triggers and layer shift, the title bar and the map button.
#include "engine/Animator.h"
#include "engine/World.h"
#include "game/events/EventAnimations.h"
#include "game/events/GameScreenInput.h"
#include "game/events/HudScript.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

// Adds the HUD and its input component to the event fixture. The helpers inject values into the
// shared Navigate and Submit actions, so these tests bypass device bindings and check only what
// the screen does with an action.
struct ScreenInput : EventsFixture {
    GameScreenHud built;
    GameScreenInput* input = nullptr;
    Animator* bgAnim = nullptr;

    // The base constructor has already started the scene, so the HUD joins a running one; the
    // extra frame ticks it once before a test uses it.
    ScreenInput() {
        built = BuildGameScreenHud(game, shell, screen);
        input = built.input;
        Frame();
    }
    InputAction& Navigate() { return canvas().GetNewInput().Navigate; }
    // The injected value stays in force on later frames until Release. Two Hold calls in a row
    // therefore model a stick swung across without resting at the centre.
    void Hold(float x) {
        Navigate().Inject({x, 0});
        Frame();
    }
    // The frame after clearing matters: the input has to see the centred stick once, or the next
    // Hold would count as the same push.
    void Release() {
        Navigate().ClearInjection();
        Frame();
    }
    // One frame pressed and one frame released, so two calls in a row are two separate presses
    // rather than one long one.
    void Submit() {
        canvas().GetNewInput().Submit.Inject({1, 0});
        Frame();
        canvas().GetNewInput().Submit.ClearInjection();
        Frame();
    }
    // Gives the lowest 1-based number of an active hovered card, or 0 when there is none. Hidden
    // cards are skipped, so hover state left on them does not count.
    int Hovered() {
        for (int i = 1; i <= 3; ++i)
            if (card(i).node().activeSelf() && card(i).CardHovered()) return i;
        return 0;
    }
};

TEST_F(ScreenInput, TheShellAndTheRulesTalkToTheEventFlowAlone) {
    EXPECT_EQ(canvas().screens.game, ui);
    EXPECT_EQ(game.screenCalls, ui);
    // What belongs to the controls reaches them through it.
    EXPECT_EQ(canvas().screens.game->TitleShown(), input->TitleShown());
}

TEST_F(ScreenInput, HeldStickMovesOneCardUntilItReturns) {
    Show(1);
    ASSERT_EQ(ShownCards().size(), 3u);
    Hold(1);
    EXPECT_EQ(Hovered(), 3);  // nothing selected: the rightmost card
    // Twenty more frames with the stick held show that there is no auto-repeat.
    for (int i = 0; i < 20; ++i) Frame();
    Hold(-1);  // still held (now left) without passing the centre: nothing moves
    EXPECT_EQ(Hovered(), 3);
    Release();
    Hold(-1);
    EXPECT_EQ(Hovered(), 2);
    Release();
    Hold(-1);
    EXPECT_EQ(Hovered(), 1);
    Release();
    Hold(-1);  // the left edge
    EXPECT_EQ(Hovered(), 1);
    Release();
}

TEST_F(ScreenInput, OneCardIsChosenByASideways) {
    Show(9);  // one answer, a skill gained
    ASSERT_EQ(ShownCards().size(), 1u);
    // With a single card there is nothing to move between, so the push itself chooses it; the wait
    // below covers the card's turn before the next button appears.
    Hold(-1);
    Release();
    Wait(1.2);
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());
    // With the next button up, a push moves on.
    Hold(1);
    EXPECT_FALSE(ui->NextEventBtn->activeSelf());
    Release();
}

TEST_F(ScreenInput, SubmitSelectsFirstThenChoosesTheSelected) {
    Show(1);
    // With nothing hovered, Submit lands on card 1 and chooses nothing, while a push to the right
    // would start from the rightmost card. Only the second press chooses.
    Submit();
    EXPECT_EQ(Hovered(), 1);
    EXPECT_FALSE(ui->NextEventBtn->activeSelf());
    Submit();
    Wait(1.2);
    EXPECT_TRUE(ui->NextEventBtn->activeSelf());
}

TEST_F(ScreenInput, ConfirmWhileTheScrollUnrollsDoesNothing) {
    Show(1);
    Choose(1);
    Wait(1.0);
    Next();
    Wait(0.1);
    ASSERT_TRUE(ui->GetScrollPanel()->GetScrollOpening());
    // Clears the flag that makes the input skip a frame, so that only the unrolling scroll can be
    // what ignores the press.
    gm.MenuClosing = false;
    Submit();
    EXPECT_EQ(Hovered(), 0);
}

TEST_F(ScreenInput, AFrameAfterAPanelClosedIsSkipped) {
    Show(1);
    // The flag is used up by a single frame: that frame ignores the push and clears it. The stick
    // is then released and pushed again so that the second push counts as a new one.
    gm.MenuClosing = true;
    Hold(1);
    EXPECT_EQ(Hovered(), 0);
    EXPECT_FALSE(gm.MenuClosing);
    Release();
    Hold(1);
    EXPECT_EQ(Hovered(), 3);
    Release();
}

// Two kinds of effect: the fog fades through its CanvasGroup's alpha, while the rain has only an
// emitter and fades by no longer looping until its particles die out.
struct Effects : ScreenInput {
    Node* fog = nullptr;
    Node* rain = nullptr;
    ParticleEmitter* drops = nullptr;
    Effects() {
        fog = shell.panels->AddChild("Fog");
        fog->AddComponent<CanvasGroup>();
        rain = shell.panels->AddChild("Rain");
        drops = rain->AddComponent<ParticleEmitter>();
        drops->rate = 50;
        drops->lifetime = 0.5f;
        fog->SetActive(false);
        rain->SetActive(false);
        // Locations name effects from 1, but this list is indexed from 0: effect 1 is the fog at
        // index 0 and effect 3 the rain at index 2. FonEffectsDeactivating reports indices, so
        // fading rain appears there as 2. The middle slot is left null.
        canvas().WeatherEffects = {fog, nullptr, rain};
        Show(1);
    }
    float FogAlpha() { return fog->GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(Effects, FogFadesInAndOutAndStaysOffWithTheSetting) {
    profile.WeatherEffects = true;
    // Only the effect list changes; the current animation values are passed back as they were.
    // Nothing is shown until SetFonEffect applies the new look.
    ui->SetLocationLook({1}, ui->FonAnimation(), ui->FonAnimationOld());
    input->SetFonEffect();
    EXPECT_TRUE(fog->activeSelf());
    Wait(0.25);
    EXPECT_GT(FogAlpha(), 0.2f);
    EXPECT_LT(FogAlpha(), 0.8f);
    Wait(0.3);
    EXPECT_FLOAT_EQ(FogAlpha(), 1);
    // The setting goes off: the running effect fades out and stays hidden.
    profile.WeatherEffects = false;
    input->SetFonEffect();
    Wait(0.25);
    EXPECT_TRUE(fog->activeSelf());
    Wait(0.35);
    EXPECT_FALSE(fog->activeSelf());
    EXPECT_TRUE(input->FonEffectsDeactivating().empty());
    // The location still asks for effect 1, so this call checks that the setting wins over the
    // request.
    input->SetFonEffect();
    EXPECT_FALSE(fog->activeSelf());
}

TEST_F(Effects, AFadingParticleEffectResumesWhenAskedAgain) {
    profile.WeatherEffects = true;
    ui->SetLocationLook({3}, ui->FonAnimation(), ui->FonAnimationOld());
    input->SetFonEffect();
    ASSERT_TRUE(rain->activeSelf());
    Wait(0.3);
    ASSERT_GT(drops->particleCount(), 0);
    ui->SetLocationLook({}, ui->FonAnimation(), ui->FonAnimationOld());
    input->SetFonEffect();
    EXPECT_FALSE(drops->loop);
    EXPECT_EQ(input->FonEffectsDeactivating(), std::vector<int>{2});
    // Shorter than the 0.5 particle lifetime, so the rain is asked for again while it is still
    // fading out.
    Wait(0.1);
    ui->SetLocationLook({3}, ui->FonAnimation(), ui->FonAnimationOld());
    input->SetFonEffect();
    EXPECT_TRUE(drops->loop);
    EXPECT_TRUE(input->FonEffectsDeactivating().empty());
    // Four particle lifetimes: drops from before the resume are gone by now, so a count above zero
    // proves that new ones are being emitted.
    Wait(2.0);
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_GT(drops->particleCount(), 0);
    // Let it go: once its last particle is gone it hides.
    ui->SetLocationLook({}, ui->FonAnimation(), ui->FonAnimationOld());
    input->SetFonEffect();
    Wait(3.0);
    EXPECT_FALSE(rain->activeSelf());
}

TEST_F(Effects, TheEventFlowDressesEachEventWithItsLocation) {
    profile.WeatherEffects = true;
    // Event 1 shows background 2 and no effect; event 2 has no location and keeps it.
    EXPECT_EQ(ui->Background->sprite, sprites.Find("Fon_2"));
    EXPECT_FALSE(fog->activeSelf());
    Choose(1);
    Wait(1.0);
    Next();
    Wait(1.5);
    ASSERT_EQ(gm.CurrentEventNum, 2);
    EXPECT_EQ(ui->Background->sprite, sprites.Find("Fon_2"));
    EXPECT_FALSE(ui->BackgroundNew->node().activeSelf());
    // Event 3 brings the layered background 3 with the fog: the old picture fades out over the
    // new one while the fog fades in. (Event 2 deals too many answers to be played; the story
    // is moved on as its result would.)
    gm.CurrentEventNum = 3;
    ui->NextEventButton(false);
    Wait(0.3);
    ASSERT_EQ(gm.CurrentEventNum, 3);
    auto* group = ui->Background->node().GetComponent<CanvasGroup>();
    EXPECT_TRUE(ui->BackgroundNew->node().activeSelf());
    EXPECT_EQ(ui->BackgroundNew->sprite, sprites.Find("Fon_3_3"));
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    EXPECT_TRUE(fog->activeSelf());
    Wait(1.0);
    // When the fade ends, the main background takes over the new pictures, the overlay hides and
    // alpha returns to 1, which leaves both ready for the next change.
    EXPECT_EQ(ui->Background->sprite, sprites.Find("Fon_3_3"));
    EXPECT_EQ(ui->Background_Layer_2->sprite, sprites.Find("Fon_3_2"));
    EXPECT_TRUE(ui->Background_Layer_1->node().activeInHierarchy());
    EXPECT_FALSE(ui->BackgroundNew->node().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(FogAlpha(), 1);
}

TEST_F(ScreenInput, ANewBookRecordPresetsTheBookAndPulsesItsButton) {
    gm.HasUIBookBtn = true;
    Show(1);
    ASSERT_TRUE(ui->BookBtn->activeInHierarchy());
    game.screenCalls->BookNewRecord(BookTabs::Items, 15);
    EXPECT_EQ(input->BookTab(), static_cast<int>(BookTabs::Items));
    EXPECT_EQ(input->BookObject(), 15);
    // Sampled 0.3 of the way through the pulse, when the button is enlarged; the second wait ends
    // at 1.3 pulse lengths, when its scale must be back at exactly 1.
    Wait(events::BookPulseTime * 0.3f);
    EXPECT_GT(ui->BookBtn->localScale.x, 1.1f);
    Wait(events::BookPulseTime);
    EXPECT_FLOAT_EQ(ui->BookBtn->localScale.x, 1);
    // A hidden button is not told, and the preset page stays.
    ui->BookBtn->SetActive(false);
    game.screenCalls->BookNewRecord(BookTabs::Skills, 4);
    EXPECT_EQ(input->BookObject(), 15);
}

TEST_F(ScreenInput, BackgroundAnimationTriggersOnlyOnChange) {
    Show(1);
    auto* anim = ui->Background->node().AddComponent<Animator>();
    anim->controller = std::make_shared<AnimatorController>();
    profile.FonAnimations = true;
    // The last two arguments are the new and the previous animation. 2 after 0 fires FonAnim2,
    // while 2 after 2 fires nothing, so an animation shared by consecutive events is not
    // restarted.
    ui->SetLocationLook(ui->FonEffectsActive(), 2, 0);
    input->SetFonAnimation();
    EXPECT_TRUE(anim->IsTriggerSet("FonAnim2"));
    // Triggers are reset by hand between steps so that each check sees only what the latest call
    // set.
    anim->ResetTrigger("FonAnim2");
    ui->SetLocationLook(ui->FonEffectsActive(), 2, 2);  // the next event has the same animation
    input->SetFonAnimation();
    EXPECT_FALSE(anim->IsTriggerSet("FonAnim2"));
    profile.FonAnimations = false;
    // Turning the setting off sends the background to animation 0 once; repeating the call must
    // not fire that trigger again.
    input->SetFonAnimation();
    EXPECT_TRUE(anim->IsTriggerSet("FonAnim0"));
    anim->ResetTrigger("FonAnim0");
    input->SetFonAnimation();
    EXPECT_FALSE(anim->IsTriggerSet("FonAnim0"));
}

TEST_F(ScreenInput, LayersShiftTowardTheSelectedCard) {
    Show(1);
    ASSERT_EQ(gm.AswersCount, 3);
    // This number counts from 0, unlike card(): of three cards, 2 is the rightmost and moves
    // Layer_1 to +10, and 0 is the leftmost and moves it to -10. Layer_2 goes half as far, which
    // gives the depth.
    gm.HoveredCardNum = 2;
    input->CardHover();
    Wait(0.15);
    // Part of the way through, the layer must lie strictly between 0 and 10, which shows that it
    // glides instead of jumping.
    float mid = ui->Background_Layer_1->node().localPosition.x;
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 10.f);
    Wait(0.3);
    EXPECT_FLOAT_EQ(ui->Background_Layer_2->node().localPosition.x, 5);
    EXPECT_FLOAT_EQ(ui->Background_Layer_1->node().localPosition.x, 10);
    // The incoming background's layers shift along with the current ones, so the two stay aligned
    // during a cross-fade.
    EXPECT_FLOAT_EQ(ui->BackgroundNew_Layer_1->node().localPosition.x, 10);
    gm.HoveredCardNum = 0;
    input->CardHover();
    Wait(0.4);
    EXPECT_FLOAT_EQ(ui->Background_Layer_1->node().localPosition.x, -10);
}

TEST_F(ScreenInput, CrossFadeTakesTheNewPictures) {
    Show(1);
    ui->BackgroundNew->sprite = sprites.Find("Fon_2");
    // A background without layers: the null sprites must end with the matching layer node hidden,
    // not with an old picture left over the new one.
    ui->BackgroundNew_Layer_2->sprite = nullptr;
    ui->BackgroundNew_Layer_1->sprite = nullptr;
    ui->Background->node().AddComponent<CanvasGroup>();
    input->SetNewBG();
    EXPECT_TRUE(ui->BackgroundNew->node().activeSelf());
    Wait(0.7);
    EXPECT_EQ(ui->Background->sprite, sprites.Find("Fon_2"));
    EXPECT_FALSE(ui->Background_Layer_2->node().activeSelf());
    EXPECT_FALSE(ui->BackgroundNew->node().activeSelf());
    EXPECT_FLOAT_EQ(ui->Background->node().GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(ScreenInput, MapButtonWithoutOpenedPathsDoesNothing) {
    Show(1);
    nodes.OpenedPaths.clear();
    // The number of sound players serves as evidence that the press was ignored before any click
    // sound started.
    std::size_t sounds = canvas().soundPlayerCount();
    input->MapButton();
    EXPECT_EQ(canvas().soundPlayerCount(), sounds);
    EXPECT_TRUE(screen.panel->activeSelf());
    input->SetMapBtn(true);
    EXPECT_FALSE(ui->MapBtn->activeSelf());
    // With an opened path and the HUD flag both set, the same SetMapBtn(true) that was refused
    // above now shows the button.
    nodes.OpenedPaths = {2};
    gm.HasUIMapBtn = true;
    input->SetMapBtn(true);
    EXPECT_TRUE(ui->MapBtn->activeSelf());
}

TEST_F(ScreenInput, HidingTheScreenClearsItsEffectsAndState) {
    Show(1);
    ui->SetLocationLook({1}, ui->FonAnimation(), ui->FonAnimationOld());
    // Closing the panel resets the location look as well as GameProcess; reopening restores the
    // process flag and the game state.
    canvas().uiManager.CloseInterface(screen.panel);
    EXPECT_FALSE(gm.GameProcess);
    EXPECT_TRUE(ui->FonEffectsActive().empty());
    EXPECT_EQ(ui->Location(), 0);
    canvas().uiManager.OpenInterface(screen.panel);
    EXPECT_TRUE(gm.GameProcess);
    EXPECT_EQ(gm.GameState, States::Game);
}

TEST_F(ScreenInput, TitleBarWithoutTitlesShowsTheNoTitleEntry) {
    // The fixture does not load these two names. Without them Find would return null, and the
    // comparisons below could pass by matching null with null.
    sprites.Add("NO_TITLE");
    sprites.Add("TITLE_2");
    Show(1);
    profile.LastTitle = 0;
    input->SetTitle(0);
    EXPECT_EQ(input->TitleIcon->sprite, sprites.Find("NO_TITLE"));
    input->SetTitle(2);
    // Changing from one title to another takes time, so the icon and the full alpha are checked
    // only after the wait.
    Wait(0.3);
    EXPECT_EQ(input->TitleIcon->sprite, sprites.Find("TITLE_2"));
    EXPECT_TRUE(input->Title->activeSelf());
    EXPECT_FLOAT_EQ(input->Title->GetComponent<CanvasGroup>()->alpha, 1);
}

}  // namespace
}  // namespace qm::test
