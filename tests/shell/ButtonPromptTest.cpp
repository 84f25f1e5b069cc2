#include "ShellFixture.h"

#include "engine/Widgets.h"
#include "game/shell/ButtonPrompt.h"

namespace qm::test {
namespace {

// [SECTION] Which picture shows an action
struct NameCase {
    const char* action;
    const char *key, *xbox, *ps, *pad;
};

class PromptNames : public ShellFixture, public ::testing::WithParamInterface<NameCase> {};

// The pictures follow the binding table: a control bound by name wins over "any submit/cancel
// control", so Cancel shows Start on a pad, and a family without a binding shows nothing.
TEST_P(PromptNames, FollowTheBindings) {
    const auto& c = GetParam();
    StartScene();
    const InputAction* action = canvas.GetNewInput().FindAction(c.action);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(PromptSpriteName(*action, PromptFamily::Keyboard), c.key);
    EXPECT_EQ(PromptSpriteName(*action, PromptFamily::Xbox), c.xbox);
    EXPECT_EQ(PromptSpriteName(*action, PromptFamily::PlayStation), c.ps);
    EXPECT_EQ(PromptSpriteName(*action, PromptFamily::Generic), c.pad);
    EXPECT_EQ(PromptSpriteName(*action, PromptFamily::None), "");
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, PromptNames,
    ::testing::Values(
        NameCase{"Submit", "Prompt_Key_Space", "Prompt_Xbox_South", "Prompt_PlayStation_South", "Prompt_Gamepad_South"},
        NameCase{"Cancel", "Prompt_Key_Escape", "Prompt_Xbox_Start", "Prompt_PlayStation_Start", "Prompt_Gamepad_Start"},
        NameCase{"TitleButton", "Prompt_Key_E", "Prompt_Xbox_North", "Prompt_PlayStation_North", "Prompt_Gamepad_North"},
        NameCase{"MapButton", "Prompt_Key_M", "Prompt_Xbox_LeftShoulder", "Prompt_PlayStation_LeftShoulder", "Prompt_Gamepad_LeftShoulder"},
        NameCase{"BookButton", "Prompt_Key_Q", "Prompt_Xbox_West", "Prompt_PlayStation_West", "Prompt_Gamepad_West"},
        NameCase{"GamepadRT", "", "Prompt_Xbox_RightTrigger", "Prompt_PlayStation_RightTrigger", "Prompt_Gamepad_RightTrigger"},
        NameCase{"Navigate", "", "Prompt_Xbox_Dpad", "Prompt_PlayStation_Dpad", "Prompt_Gamepad_Dpad"}, NameCase{"Click", "", "", "", ""}));

// [SECTION] Which family shows
struct PromptScreen : ShellFixture {
    Node* button = nullptr;
    ButtonPrompt* prompt = nullptr;

    void Build(bool keyboardPicture = true) {
        for (const char* name : {"Prompt_Xbox_West", "Prompt_PlayStation_West"}) sprites.Add(name);
        if (keyboardPicture) sprites.Add("Prompt_Key_Q");
        // Enter-wide key caps keep their shape: the picture's width follows its height.
        sprites.sprites["Prompt_Gamepad_West"] = MemoryImageLoader::Make("Prompt_Gamepad_West", 8, 4);
        button = shell.panels->AddChild("BookBtn");
        button->sizeDelta = {96, 96};
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        prompt = AttachButtonPrompt(canvas, button, "BookButton", {.height = 40})->GetComponent<ButtonPrompt>();
        StartScene();
    }
    // The one family whose picture is shown, or None.
    PromptFamily Shown() {
        PromptFamily shown = PromptFamily::None;
        for (PromptFamily f : {PromptFamily::Keyboard, PromptFamily::Xbox, PromptFamily::PlayStation, PromptFamily::Generic})
            if (prompt->Glyph(f)->activeInHierarchy()) {
                EXPECT_EQ(shown, PromptFamily::None) << "two families at once";
                shown = f;
            }
        EXPECT_EQ(shown, canvas.PromptFamilyShown());
        return shown;
    }
    InputDevices& dev() { return game.scene.input().devices; }
    void PadPress(Gamepad& g, GamepadButton b) {
        g.buttons[static_cast<int>(b)] = true;
        Frame();
        g.buttons[static_cast<int>(b)] = false;
    }
};

TEST_F(PromptScreen, TheFamilyInUseShowsInTheSameFrame) {
    Build();
    EXPECT_EQ(Shown(), PromptFamily::None);  // a desktop starts with the mouse
    Key(qm::Key::Down, true);
    Frame();
    EXPECT_EQ(Shown(), PromptFamily::Keyboard);
    Key(qm::Key::Down, false);
    dev().mouse.position += Vec2{5, 0};
    Frame();
    EXPECT_EQ(Shown(), PromptFamily::None);  // the mouse needs no prompt

    Gamepad& xbox = dev().AddGamepad(1, "XInput", "Xbox One Controller");
    xbox.family = GamepadFamily::Xbox;
    Frame();
    EXPECT_EQ(Shown(), PromptFamily::None);  // plugged in is not used
    PadPress(xbox, GamepadButton::South);
    EXPECT_EQ(Shown(), PromptFamily::Xbox);
    EXPECT_EQ(canvas.oldGamepadType, GamepadType::Xbox);

    // A second pad of another type takes over with its first press.
    Gamepad& ps = dev().AddGamepad(2, "HID", "PS5 Controller");
    ps.family = GamepadFamily::PlayStation;
    PadPress(ps, GamepadButton::East);
    EXPECT_EQ(Shown(), PromptFamily::PlayStation);
    Gamepad& other = dev().AddGamepad(3, "SDL", "8BitDo SN30 Pro");
    other.family = GamepadFamily::Other;
    other.leftStick = {0.6f, 0};
    Frame();
    EXPECT_EQ(Shown(), PromptFamily::Generic);  // a pad of unknown make: places, not letters
    other.leftStick = {};

    Key(qm::Key::Q, true);
    Frame();
    EXPECT_EQ(Shown(), PromptFamily::Keyboard);  // a key leaves gamepad mode
    Key(qm::Key::Q, false);
    dev().mouse.position += Vec2{5, 0};
    PadPress(other, GamepadButton::North);
    EXPECT_EQ(Shown(), PromptFamily::Generic);
    dev().touchscreen.present = true;
    dev().touchscreen.touches.push_back({1, {10, 10}});
    Frame();
    EXPECT_FALSE(canvas.IsGamepadInterface);
    EXPECT_EQ(Shown(), PromptFamily::None);  // a touch hides the pad's prompts at once
}

TEST_F(PromptScreen, PicturesComeFromThePackAndKeepTheirShape) {
    Build();
    EXPECT_EQ(prompt->Glyph(PromptFamily::Keyboard)->GetComponent<Image>()->sprite->name, "Prompt_Key_Q");
    EXPECT_EQ(prompt->Glyph(PromptFamily::PlayStation)->GetComponent<Image>()->sprite->name, "Prompt_PlayStation_West");
    EXPECT_EQ(prompt->Glyph(PromptFamily::Generic)->sizeDelta, (Vec2{80, 40}));
    EXPECT_EQ(prompt->Glyph(PromptFamily::Xbox)->sizeDelta, (Vec2{40, 40}));
    // The prompt is the control's child: it moves and hides with it.
    EXPECT_EQ(prompt->node().parent(), button);
    button->SetActive(false);
    Key(qm::Key::Down, true);
    Frame();
    EXPECT_FALSE(prompt->Glyph(PromptFamily::Keyboard)->activeInHierarchy());
}

TEST_F(PromptScreen, AMissingPictureOrADisabledControlShowsNoPrompt) {
    Build(false);
    Key(qm::Key::Down, true);
    Frame();
    auto* keyImage = prompt->Glyph(PromptFamily::Keyboard)->GetComponent<Image>();
    EXPECT_EQ(keyImage->sprite, nullptr);
    EXPECT_EQ(keyImage->color.a, 0);  // no empty box where the pack has no picture

    auto* group = prompt->node().GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 1);
    button->GetComponent<Button>()->interactable = false;
    Frame();
    EXPECT_EQ(group->alpha, 0);  // the shortcut does nothing now, so nothing offers it
    button->GetComponent<Button>()->interactable = true;
    Frame();
    EXPECT_EQ(group->alpha, 1);
}

TEST_F(PromptScreen, AMenuColumnShowsThePromptOfTheFocusedButtonOnly) {
    Node* other = shell.panels->AddChild("OtherBtn");
    other->AddComponent<Button>();
    auto* otherPrompt = AttachButtonPrompt(canvas, other, "Submit", {.onlyWhenSelected = true})->GetComponent<CanvasGroup>();
    auto* ownPrompt = AttachButtonPrompt(canvas, shell.panels->AddChild("OwnBtn"), "Submit", {.onlyWhenSelected = true});
    Build();
    game.scene.events().SetSelectedGameObject(other);
    Frame();
    EXPECT_EQ(otherPrompt->alpha, 1);
    EXPECT_EQ(ownPrompt->GetComponent<CanvasGroup>()->alpha, 0);
    game.scene.events().SetSelectedGameObject(nullptr);
    Frame();
    EXPECT_EQ(otherPrompt->alpha, 0);
}

}  // namespace
}  // namespace qm::test
