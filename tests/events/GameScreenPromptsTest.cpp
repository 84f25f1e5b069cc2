// The game screen's prompts: each control with a shortcut shows the control of its action in the
// family in use, and the map button's prompt goes when the map cannot be opened.
#include "game/events/GameScreenInput.h"
#include "game/events/GameScreenPrompts.h"
#include "game/events/HudScript.h"
#include "game/shell/ButtonPrompt.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

struct Prompts : EventsFixture {
    GameScreenHud built;

    Prompts() {
        for (const char* family : {"Key_", "Xbox_"})
            for (const char* control : {"Space", "Escape", "M", "Q", "E", "South", "Start", "LeftShoulder", "West", "North"})
                sprites.Add(std::string("Prompt_") + family + control);
        built = BuildGameScreenHud(game, shell, screen);
        AttachGameScreenPrompts(canvas(), *ui, *built.input);
        Frame();
    }
    // The picture shown beside a control, or "" when none shows.
    std::string PromptOf(Node* control) {
        Node* prompt = control->Find("Prompt");
        if (!prompt || !prompt->activeInHierarchy() || prompt->GetComponent<CanvasGroup>()->alpha <= 0) return "";
        for (const auto& glyph : prompt->children())
            if (glyph->activeInHierarchy()) return glyph->GetComponent<Image>()->sprite->name;
        return "";
    }
};

TEST_F(Prompts, EachShortcutShowsItsControlInTheFamilyInUse) {
    Show(1);
    ui->MapBtn->SetActive(true);
    ui->MapBtnInteractable(true);
    built.input->Title->SetActive(true);
    ui->NextEventBtn->SetActive(true);
    struct Row {
        Node* control;
        const char *key, *pad;
    };
    const Row rows[] = {{ui->NextEventBtn, "Prompt_Key_Space", "Prompt_Xbox_South"},
                        {built.input->MenuBtn, "Prompt_Key_Escape", "Prompt_Xbox_Start"},
                        {ui->MapBtn, "Prompt_Key_M", "Prompt_Xbox_LeftShoulder"},
                        {ui->BookBtn, "Prompt_Key_Q", "Prompt_Xbox_West"},
                        {built.input->Title, "Prompt_Key_E", "Prompt_Xbox_North"}};
    Frame();
    for (const Row& r : rows) EXPECT_EQ(PromptOf(r.control), "") << r.control->name << ": the mouse needs none";

    auto& keys = game.scene.input().devices.keyboard.down;
    keys[static_cast<int>(qm::Key::LeftShift)] = true;
    Frame();
    keys[static_cast<int>(qm::Key::LeftShift)] = false;
    for (const Row& r : rows) EXPECT_EQ(PromptOf(r.control), r.key) << r.control->name;

    Gamepad& pad = game.scene.input().devices.AddGamepad(1, "XInput", "Xbox One Controller");
    pad.family = GamepadFamily::Xbox;
    pad.leftStick = {0, 0.7f};
    Frame();
    pad.leftStick = {};
    for (const Row& r : rows) EXPECT_EQ(PromptOf(r.control), r.pad) << r.control->name;

    ui->MapBtnInteractable(false);  // out of the map's reach: the shoulder does nothing
    Frame();
    EXPECT_EQ(PromptOf(ui->MapBtn), "");
}

// A panel over the game screen takes its input, so the screen's prompts go while it is open and
// come back when it closes; the panel's own prompts stay.
TEST_F(Prompts, APanelAboveTheScreenHidesItsPrompts) {
    Show(1);
    auto& keys = game.scene.input().devices.keyboard.down;
    keys[static_cast<int>(qm::Key::LeftShift)] = true;
    Frame();
    keys[static_cast<int>(qm::Key::LeftShift)] = false;
    ASSERT_EQ(PromptOf(built.input->MenuBtn), "Prompt_Key_Escape");

    Node* over = shell.panels->AddChild("PanelAbove");
    over->Stretch();
    Node* ok = over->AddChild("Ok");
    ok->AddComponent<Button>();
    AttachButtonPrompt(canvas(), ok, "Submit");
    canvas().uiManager.OpenInterface(over);
    Frame();
    EXPECT_EQ(PromptOf(built.input->MenuBtn), "");
    EXPECT_EQ(PromptOf(ui->BookBtn), "");
    EXPECT_EQ(PromptOf(ok), "Prompt_Key_Space");

    canvas().uiManager.CloseInterface(over);
    Frame();
    EXPECT_EQ(PromptOf(built.input->MenuBtn), "Prompt_Key_Escape");
}

}  // namespace
}  // namespace qm::test
