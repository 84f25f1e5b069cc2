// The save indicator: a written save plays it once and it goes back to hidden; saves in quick
// succession extend it without a blink; it is drawn over every screen and the darkness.
#include "game/shell/SaveIndicator.h"

#include "engine/Headless.h"
#include "engine/Widgets.h"
#include "game/persistence/SaveLoadScript.h"
#include "tests/shell/ShellFixture.h"

namespace qm::test {
namespace {

struct SaveIndicatorTest : ShellFixture {
    Animator* anim = nullptr;
    Node* icon = nullptr;

    SaveIndicatorTest() {
        for (const char* s : {"UI_SaveSheet", "UI_SaveInk", "UI_SaveQuill"}) sprites.Add(s);
        anim = canvas.SaveGameIcon;
        icon = game.scene.root().Find("SaveGameIcon/Icon");
        StartScene();
        game.storage.Connect(game.gm, game.lang, game.log, &prefs);
    }
    float Opacity() { return icon->GetComponent<CanvasGroup>()->alpha; }
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
};

TEST_F(SaveIndicatorTest, AWrittenSavePlaysItOnceAndItEndsHidden) {
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->activeSelf());
    ASSERT_TRUE(game.storage.SaveGame(game.storage.Nodes, false));  // the autosave
    Frame();
    EXPECT_TRUE(anim->IsInState("Save"));
    EXPECT_TRUE(icon->activeSelf());
    Wait(saveindicator::FadeIn + 0.3);
    EXPECT_FLOAT_EQ(Opacity(), 1);
    Node* quill = icon->Find("Quill");
    float x = quill->localPosition.x;
    Wait(0.3);
    EXPECT_GT(quill->localPosition.x, x);  // writing left to right
    EXPECT_GT(icon->Find("Ink")->localScale.x, 0);
    Wait(saveindicator::Length);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    EXPECT_FALSE(icon->activeSelf());
    // A slot save shows it again.
    ASSERT_TRUE(game.storage.Save(game.storage.Nodes, SaveKind::Game, 2));
    Frame();
    EXPECT_TRUE(anim->IsInState("Save"));
}

TEST_F(SaveIndicatorTest, ASaveWhileItPlaysWritesOnWithoutABlink) {
    game.storage.SaveGame(game.storage.Nodes, false);
    Wait(1.0);
    game.storage.SaveGame(game.storage.Nodes, false);
    Frame();
    EXPECT_TRUE(anim->IsInState("SaveAgain"));
    float lowest = 1;
    double shown = 0;
    while (icon->activeSelf() && shown < 5) {
        if (shown < saveindicator::FadeIn + saveindicator::Writing) lowest = std::min(lowest, Opacity());
        Frame();
        shown += 1.0 / 60;
    }
    EXPECT_FLOAT_EQ(lowest, 1);
    EXPECT_NEAR(shown, saveindicator::Length, 0.05);  // counted from the second save
}

TEST_F(SaveIndicatorTest, ItIsDrawnOverEveryScreenAndTheDarkness) {
    canvas.Darkness->SetActive(true);
    canvas.Darkness->GetComponent<Image>()->color.a = 1;
    game.storage.SaveGame(game.storage.Nodes, false);
    Wait(0.5);
    RecordingRenderer r;
    game.scene.Render(r);
    ASSERT_GE(r.calls.size(), 3u);
    std::vector<std::string> last;
    for (std::size_t i = r.calls.size() - 3; i < r.calls.size(); ++i) last.push_back(r.calls[i].name);
    EXPECT_EQ(last, (std::vector<std::string>{"UI_SaveSheet", "UI_SaveInk", "UI_SaveQuill"}));
    // In the top-left corner, clear of the screen's middle; the quill stays on the screen.
    RectF sheet = r.Find("UI_SaveSheet")->canvasBounds;
    EXPECT_LT(sheet.x + sheet.w, 200);
    EXPECT_LT(sheet.y + sheet.h, 140);
    RectF quill = r.Find("UI_SaveQuill")->canvasBounds;
    EXPECT_GE(quill.y, 0);
    EXPECT_GE(quill.x, 0);
}

}  // namespace
}  // namespace qm::test
