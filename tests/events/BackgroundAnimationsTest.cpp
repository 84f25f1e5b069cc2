// The background animations: what game.json declares, the animator built from it on the game
// screen's background, and the event flow's triggers reaching it.
#include "game/events/BackgroundAnimations.h"

#include "engine/Animator.h"
#include "game/events/GameScreenInput.h"
#include "game/events/HudScript.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using nlohmann::json;

// Animation 1 on background 3: a lamp swaying in front and a cloud drifting behind the layers;
// animation 2 on background 2: a flickering flame.
const char* TwoAnimations = R"({"BackgroundAnimations": [
  {"Animation": 1, "Background": 3, "Parts": [
    {"Sprite": "Anim_Lamp", "Area": [0.1, 0.5, 0.2, 0.7], "Pivot": [0.5, 0], "Motion": "Sway", "Amount": 6, "Period": 2},
    {"Sprite": "Anim_Cloud", "Area": [0, 0, 0.3, 0.2], "Motion": "Drift", "Amount": [400, 0], "Period": 10, "Layer": 3}]},
  {"Animation": 2, "Background": 2, "Parts": [
    {"Sprite": "Anim_Flame", "Area": [0.5, 0.5, 0.6, 0.6], "Motion": "Flicker", "Amount": 0.5, "Period": 1}]}]})";

struct BackgroundAnimationsTest : EventsFixture {
    GameScreenInput* input = nullptr;
    Animator* anim = nullptr;

    BackgroundAnimationsTest() {
        input = BuildGameScreenHud(game, shell, screen).input;
        for (const char* s : {"Anim_Lamp", "Anim_Cloud", "Anim_Flame"}) sprites.Add(s);
        anim = BuildBackgroundAnimations(game, canvas(), *ui->Background, ReadBackgroundAnimations(json::parse(TwoAnimations), game.log));
        profile.FonAnimations = true;
        Frame();
    }
    Node* Group(const std::string& name) { return ui->Background->node().Find(name); }
    Node* Lamp() { return Group("FonAnim1/Part1"); }
    bool Shown(const std::string& group) { return Group(group)->activeSelf(); }
    float Alpha(const std::string& group) { return Group(group)->GetComponent<CanvasGroup>()->alpha; }
    void Request(int animation, int old) {
        ui->SetLocationLook(ui->FonEffectsActive(), animation, old);
        input->SetFonAnimation();
        Frame();
    }
};

TEST_F(BackgroundAnimationsTest, AnEventsAnimationPlaysItsStateAndItsPartsMove) {
    gm.GameEventsText.find(3)->LocationAnimations = 1;  // event 3 shows the layered background 3
    Show(3);
    EXPECT_TRUE(anim->IsInState("FonAnim1"));
    EXPECT_TRUE(Shown("FonAnim1") && Shown("FonAnim1_Layer3"));
    EXPECT_FALSE(Shown("FonAnim2"));
    Wait(0.5);
    EXPECT_FLOAT_EQ(Alpha("FonAnim1"), 1);  // faded in once the background is in place
    float before = Lamp()->localRotation.z;
    Wait(0.5);
    EXPECT_NE(Lamp()->localRotation.z, before);
    EXPECT_LE(std::abs(Lamp()->localRotation.z), 6.001f);
    // The cloud is drawn over the back picture, under the middle and front layers.
    Node& bg = ui->Background->node();
    EXPECT_LT(Group("FonAnim1_Layer3")->GetSiblingIndex(), bg.Find("Background_Layer_2")->GetSiblingIndex());
    EXPECT_GT(Group("FonAnim1")->GetSiblingIndex(), bg.Find("Background_Layer_1")->GetSiblingIndex());
    EXPECT_EQ(Lamp()->GetComponent<Image>()->sprite->name, "Anim_Lamp");
}

TEST_F(BackgroundAnimationsTest, AnotherAnimationReplacesTheFirstAndFonAnim0StopsEverything) {
    Show(1);
    Request(1, 0);
    EXPECT_TRUE(anim->IsInState("FonAnim1"));
    EXPECT_FLOAT_EQ(Alpha("FonAnim1"), 0);  // waits for the cross-fade before it fades in
    Wait(1.3);
    Request(2, 1);
    EXPECT_TRUE(anim->IsInState("FonAnim2"));
    EXPECT_TRUE(Shown("FonAnim2"));
    // The lamp stops where it is and fades out, then its groups are hidden.
    float stopped = Lamp()->localRotation.z;
    Wait(0.25);
    EXPECT_EQ(Lamp()->localRotation.z, stopped);
    EXPECT_GT(Alpha("FonAnim1"), 0.2f);
    EXPECT_LT(Alpha("FonAnim1"), 0.8f);
    Wait(0.3);
    EXPECT_FALSE(Shown("FonAnim1") || Shown("FonAnim1_Layer3"));
    Request(0, 2);  // an event without animation
    EXPECT_TRUE(anim->IsInState("FonAnim0"));
    EXPECT_FALSE(Shown("FonAnim1"));  // a hidden group is not shown again to be faded out
    Wait(0.6);
    EXPECT_FALSE(Shown("FonAnim2"));
    // Turning animations off stops a running one the same way, and no part moves after it.
    Request(1, 0);
    Wait(1.3);
    profile.FonAnimations = false;
    input->SetFonAnimation();
    Frame();
    EXPECT_TRUE(anim->IsInState("FonAnim0"));
    float still = Lamp()->localRotation.z;
    Wait(0.6);
    EXPECT_FALSE(Shown("FonAnim1"));
    Wait(0.5);
    EXPECT_EQ(Lamp()->localRotation.z, still);
}

// The parts are placed on the picture as it covers the screen: on a screen of another shape the
// picture keeps its proportions, cropped at its long sides, and the parts with it.
TEST_F(BackgroundAnimationsTest, PartsFollowThePictureAsItCoversTheScreen) {
    Show(1);  // background 2: a square picture in this fixture
    Request(2, 0);
    Node& bg = ui->Background->node();
    bg.sizeDelta = {-480, 0};  // a 1440x1080 screen
    Frame();
    Node* group = Group("FonAnim2");
    EXPECT_FLOAT_EQ(group->Size().x, 1440);
    EXPECT_FLOAT_EQ(group->Size().y, 1440);  // taller than the screen: cropped at the top and bottom
    EXPECT_FLOAT_EQ(group->CanvasCenter().x, bg.CanvasCenter().x);
    EXPECT_FLOAT_EQ(group->CanvasCenter().y, bg.CanvasCenter().y);
    // Without a picture the background's design shape, 16:9, is meant.
    ui->Background->sprite = nullptr;
    bg.sizeDelta = {0, 0};
    Frame();
    EXPECT_FLOAT_EQ(group->Size().x, 1920);
    EXPECT_FLOAT_EQ(group->Size().y, 1080);
}

TEST_F(BackgroundAnimationsTest, AnAnimationNoBackgroundHasLeavesTheBackgroundStill) {
    Show(1);
    Request(7, 0);
    Wait(1.3);
    EXPECT_TRUE(anim->IsInState("FonAnim0"));
    EXPECT_FALSE(Shown("FonAnim1") || Shown("FonAnim2"));
}

// A pack has moving parts for many backgrounds: the scene starts without loading any of their
// pictures, a group holds them while it is shown and lets them go once hidden, and they come back
// when it is shown again, from the picture cache or loaded anew.
TEST_F(BackgroundAnimationsTest, AGroupHoldsItsPicturesOnlyWhileItIsShown) {
    auto picture = [&](const char* part) { return Group(part)->GetComponent<Image>()->sprite; };
    for (const char* name : {"Anim_Lamp", "Anim_Cloud", "Anim_Flame"}) EXPECT_EQ(sprites.loads[name], 0) << name;
    EXPECT_EQ(picture("FonAnim1/Part1"), nullptr);
    canvas().spriteCache().SetBudget(0);  // nothing hidden stays cached
    Show(1);
    Request(1, 0);
    Wait(1.3);
    ASSERT_NE(picture("FonAnim1/Part1"), nullptr);
    EXPECT_EQ(picture("FonAnim1/Part1")->name, "Anim_Lamp");
    EXPECT_EQ(picture("FonAnim1_Layer3/Part2")->name, "Anim_Cloud");
    EXPECT_EQ(sprites.loads["Anim_Flame"], 0) << "another background's part";
    Request(2, 1);
    Wait(0.6);
    EXPECT_FALSE(Shown("FonAnim1"));
    EXPECT_EQ(picture("FonAnim1/Part1"), nullptr);
    EXPECT_EQ(picture("FonAnim1_Layer3/Part2"), nullptr);
    ASSERT_NE(picture("FonAnim2/Part1"), nullptr);
    EXPECT_EQ(picture("FonAnim2/Part1")->name, "Anim_Flame");
    Request(1, 2);
    Wait(1.3);
    ASSERT_NE(picture("FonAnim1/Part1"), nullptr);
    EXPECT_EQ(picture("FonAnim1/Part1")->name, "Anim_Lamp");
    EXPECT_GT(Alpha("FonAnim1"), 0.99f);
}

TEST_F(BackgroundAnimationsTest, APartWhosePictureIsMissingIsLeftOut) {
    Node* other = game.scene.root().AddChild("OtherBackground");
    auto* img = other->AddComponent<Image>();
    BuildBackgroundAnimations(game, canvas(), *img,
                              ReadBackgroundAnimations(json::parse(R"({"BackgroundAnimations": [{"Animation": 4, "Background": 1,
                                  "Parts": [{"Sprite": "Anim_Gone"}, {"Sprite": "Anim_Lamp"}]}]})"),
                                                       game.log));
    EXPECT_TRUE(LogHas("UIScript.BackgroundAnimations[0].Parts[0].Sprite names \"Anim_Gone\", which is not among the pack's pictures"));
    EXPECT_FALSE(other->Find("FonAnim4/Part1")->activeSelf());
    EXPECT_TRUE(other->Find("FonAnim4/Part2")->activeSelf());
}

TEST(BackgroundAnimationsRead, BadEntriesAreNamedAndLeftOut) {
    struct Case {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Background": 3, "Parts": [{"Sprite": "A"}]})",
         "UIScript.BackgroundAnimations[0].Animation is missing; the animation is left out"},
        {R"({"Animation": 0, "Background": 3, "Parts": [{"Sprite": "A"}]})", "[0].Animation must be a whole number from 1 to"},
        {R"({"Animation": 1, "Parts": [{"Sprite": "A"}]})", "[0].Background is missing"},
        {R"({"Animation": 1, "Background": 3, "Parts": []})", "[0].Parts must be a list of moving parts, not []"},
        {R"({"Animation": 1, "Background": 3, "Parts": [{"Sprite": "A", "Motion": "Spin"}]})",
         "[0].Parts[0].Motion must be \"Sway\", \"Bob\", \"Drift\", \"Flicker\", \"Flash\", \"LightFlashing\" or \"Still\", not \"Spin\"; "
         "the part is left "
         "out"},
        {R"({"Animation": 1, "Background": 3, "Parts": [{"Sprite": "A", "Period": 0}]})", "[0].Parts[0].Period must be a number above 0"},
        {R"({"Animation": 1, "Background": 3, "Parts": [{"Sprite": "A", "Phase": 1.5}]})", "[0].Parts[0].Phase must be from 0 to 1"},
        {R"({"Animation": 1, "Background": 3, "Parts": [{"Sprite": "A", "Motion": "Drift", "Amount": 5}]})",
         "[0].Parts[0].Amount must be a list of 2 numbers, not 5"},
        {R"({"Animation": 1, "Background": 3, "Parts": [{"Sprite": "A", "Layer": 4}]})",
         "[0].Parts[0].Layer must be a whole number from 1 to 3"},
        {R"({"Animation": 1, "Background": 3, "Parts": [{"Area": [0, 0, 1, 1]}]})", "[0].Parts[0].Sprite is missing"},
    };
    for (const Case& c : cases) {
        Log log;
        auto read = ReadBackgroundAnimations(json::parse(std::string(R"({"BackgroundAnimations": [)") + c.entry + "]}"), log);
        EXPECT_TRUE(read.empty()) << c.entry;
        bool found = false;
        for (auto& e : log.Entries()) found = found || (e.level == LogLevel::Error && e.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << c.entry << "\n  wanted: " << c.message
                           << "\n  got: " << (log.Entries().empty() ? "" : log.Entries()[0].message);
    }
}

TEST(BackgroundAnimationsRead, ANumberDeclaredTwiceKeepsTheFirstAndGoodPartsSurviveABadOne) {
    Log log;
    auto read = ReadBackgroundAnimations(json::parse(R"({"BackgroundAnimations": [
        {"Animation": 1, "Background": 3, "Parts": [{"Sprite": "A", "Motion": "Wobble"}, {"Sprite": "B"}]},
        {"Animation": 1, "Background": 4, "Parts": [{"Sprite": "C"}]}]})"),
                                         log);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].background, 3);
    ASSERT_EQ(read[0].parts.size(), 1u);
    EXPECT_EQ(read[0].parts[0].sprite, "B");
    EXPECT_EQ(read[0].parts[0].entry, 1);
    ASSERT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(
        log.Entries()[1].message,
        "UIScript.BackgroundAnimations[1].Animation 1 is declared already by UIScript.BackgroundAnimations[0]; the animation is left out");
}

}  // namespace
}  // namespace qm::test
