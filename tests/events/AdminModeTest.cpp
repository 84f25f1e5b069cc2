// Administrator mode on the game screen: the parameter panel's lists and buttons, the mode switched
// on over a shown event, the test buttons' jumps, and the reload of the tables in place.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Input.h"
#include "game/events/AddParameterPanel.h"
#include "game/events/AdminPanel.h"
#include "game/rules/AdminTools.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The game screen of EventsFixture with the two administrator panels built onto it. Tests set the
// shared game state (nodes, gm) directly, work the panels by call, click or device, and read the
// same state back.
struct AdminMode : EventsFixture {
    AddParameterPanel* panel = nullptr;
    // A member, because AdminReload hands its address to the screen, which must be able to use it
    // for the whole test.
    GamePack pack;
    AdminMode()
        : EventsFixture("admin", [](EventsFixture& f) {
              BuildAdminPanel(f.game, f.shell, f.screen);
              BuildAddParameterPanel(f.game, f.shell);
          }) {
        // The base is constructed before this body runs, and the builder passed to it makes the
        // panel looked up here.
        panel = canvas().AddParameterPanel->GetComponent<AddParameterPanel>();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& o : panel->ParameterDropdown->options) out.push_back(o.text);
        return out;
    }
    bool PanelOpen() const { return panel->node().activeSelf(); }
    // The key is down for one frame and up for the next; without the second frame, two presses of
    // the same key in a row would look like one long hold.
    void Key(Key key) {
        auto& keys = game.scene.input().devices.keyboard.down;
        keys[static_cast<std::size_t>(key)] = true;
        Frame();
        keys[static_cast<std::size_t>(key)] = false;
        Frame();
    }
};

// [SECTION] The lists

TEST_F(AdminMode, ListsHoldOnlyWhatCanBeGivenOrTakenWithItsText) {
    // Item 17 has no text and is never listed; skill 5 neither. Statuses are listed by name.
    nodes.Items = {16, 17};
    // With no skill held, the delete list is left with its "Empty" entry and no numbers.
    nodes.Skills = {};
    nodes.StatsProgress = {{1, 1}, {4, 2}, {3, 1}};  // 4 is a skill's counter, not a status
    struct Case {
        bool adding;
        ParameterTypes type;
        std::vector<std::string> entries;
        std::vector<int> data;
    };
    // "Empty" has no number, so entry i belongs to data[i - 1]. A held item leaves the add list,
    // as 16 does here, while a held status stays because it can be added again. The two status
    // lists also differ in order and wording.
    const std::vector<Case> cases = {
        {true, ParameterTypes::Item, {"Empty", "15 - Rope"}, {15}},
        {false, ParameterTypes::Item, {"Empty", "16 - Lamp"}, {16}},
        {true, ParameterTypes::Skill, {"Empty", "4 - Rowing"}, {4}},
        {false, ParameterTypes::Skill, {"Empty"}, {}},
        {true, ParameterTypes::Status, {"Empty", "3   Storm-soaked", "1   Hungry"}, {3, 1}},
        {false, ParameterTypes::Status, {"Empty", "1 - Hungry", "3 - Storm-soaked"}, {1, 3}},
    };
    // The type and direction go into the message because all the cases share these two checks.
    for (const Case& c : cases) {
        ParameterChoice choice = c.adding ? admin::AddChoice(game, c.type) : admin::DeleteChoice(game, c.type);
        EXPECT_EQ(choice.entries, c.entries) << static_cast<int>(c.type) << (c.adding ? " add" : " delete");
        EXPECT_EQ(choice.data, c.data) << static_cast<int>(c.type) << (c.adding ? " add" : " delete");
    }
    EXPECT_EQ(admin::AddChoice(game, ParameterTypes::Skill).panelName, "Skill");
}

// [SECTION] The panel's buttons

TEST_F(AdminMode, TheEmptyEntryChangesNothingAndLeavesThePanelOpen) {
    Show(1);
    panel->AddParameter(ParameterTypes::Item);
    Frame();
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(panel->PanelNameText->text, "Item");
    EXPECT_EQ(panel->ParameterDropdown->value(), 0);
    // Entry 0 is "Empty", so the click must neither give an item nor close the panel.
    Click(panel->AddBtn);
    EXPECT_TRUE(nodes.Items.empty());
    EXPECT_TRUE(PanelOpen());

    // Nothing is held, so the list is Empty, 15, 16 and index 2 is the lamp.
    panel->ParameterDropdown->SetValue(2);  // 16 - Lamp
    Click(panel->AddBtn);
    EXPECT_THAT(nodes.Items, ElementsAre(16));
    EXPECT_FALSE(PanelOpen());
}

TEST_F(AdminMode, AStatusAddedTwiceCountsTwoAndDeletingRemovesIt) {
    for (int i = 0; i < 2; ++i) {
        // Opened anew on each pass, since adding a real entry closes the panel.
        panel->AddParameter(ParameterTypes::Status);
        panel->ParameterDropdown->SetValue(1);  // status 3
        panel->AddButton();
    }
    // Asserted first, because the next line dereferences the pointer.
    ASSERT_NE(nodes.StatsProgress.find(3), nullptr);
    EXPECT_EQ(*nodes.StatsProgress.find(3), 2);

    panel->DeleteParameter(ParameterTypes::Status);
    EXPECT_TRUE(panel->DeleteBtn->activeSelf());
    EXPECT_FALSE(panel->AddBtn->activeSelf());
    // The delete list holds just what the player has, so status 3 is its first entry after
    // "Empty".
    panel->ParameterDropdown->SetValue(1);
    panel->DeleteButton();
    // One deletion removes the whole record, although its count was 2.
    EXPECT_EQ(nodes.StatsProgress.find(3), nullptr);
}

TEST_F(AdminMode, AGivenSkillDropsItsProgressAndATakenOneGoesOnce) {
    // Skill 4 has a counter of 2, which must go once the skill itself is held.
    nodes.StatsProgress = {{4, 2}};
    admin::AddParameter(game, ParameterTypes::Skill, 4);
    EXPECT_THAT(nodes.Skills, ElementsAre(4));
    EXPECT_EQ(nodes.StatsProgress.find(4), nullptr);
    nodes.Items = {15, 15};
    // Two copies are held and a single one is taken.
    admin::DeleteParameter(game, ParameterTypes::Item, 15);
    EXPECT_THAT(nodes.Items, ElementsAre(15));
}

// The panel worked with one device alone: `press` takes "submit", "down", "up" or "cancel".
void WorkTheDropDown(AdminMode& f, const std::function<void(const std::string&)>& press) {
    f.Show(1);
    f.panel->AddParameter(ParameterTypes::Status);
    f.Frame();
    Dropdown* list = f.panel->ParameterDropdown;
    press("down");  // the first push shows the focus on the drop-down
    ASSERT_EQ(f.game.scene.events().currentSelectedGameObject(), &list->node());
    press("submit");
    ASSERT_TRUE(list->expanded());
    // The opened list starts on the current value, entry 0, so two pushes reach entry 2.
    press("down");
    press("down");
    EXPECT_EQ(list->highlighted(), 2);
    press("up");
    EXPECT_EQ(list->highlighted(), 1);
    // Cancel closes the list, keeps the value and the panel.
    press("cancel");
    EXPECT_FALSE(list->expanded());
    // The highlight had moved to 1, but it becomes the value only on submit.
    EXPECT_EQ(list->value(), 0);
    EXPECT_TRUE(f.PanelOpen());
    press("submit");
    // The list starts from the kept value 0 again, so one push reaches entry 1 and the next submit
    // takes it.
    press("down");
    press("submit");
    EXPECT_FALSE(list->expanded());
    EXPECT_EQ(list->value(), 1);
    // Down to the add button, which gives status 3.
    press("down");
    press("submit");
    EXPECT_FALSE(f.PanelOpen());
    // Entry 1 of the add list is status 3, the same order as in the list test above.
    EXPECT_NE(f.nodes.StatsProgress.find(3), nullptr);
}

TEST_F(AdminMode, TheDropDownIsWorkedWithTheKeyboardAlone) {
    WorkTheDropDown(*this, [this](const std::string& what) {
        // Words other than the first three fall through to Escape, which is how "cancel" is sent.
        Key(what == "submit" ? Key::Enter : what == "down" ? Key::Down : what == "up" ? Key::Up : Key::Escape);
    });
}

TEST_F(AdminMode, TheDropDownIsWorkedWithAPadAlone) {
    auto& devices = game.scene.input().devices;
    // A pad must be added before the walk, since each press below writes to the last pad in the
    // list.
    devices.AddGamepad(1, "HID", "PS4 Controller");
    WorkTheDropDown(*this, [this, &devices](const std::string& what) {
        GamepadButton b = what == "submit" ? GamepadButton::South
                          : what == "down" ? GamepadButton::DpadDown
                          : what == "up"   ? GamepadButton::DpadUp
                                           : GamepadButton::East;
        auto& pad = devices.gamepads.back();
        // Down for one frame and up for one, as with the keys, so repeated pushes count
        // separately.
        pad.buttons[static_cast<int>(b)] = true;
        Frame();
        pad.buttons[static_cast<int>(b)] = false;
        Frame();
    });
}

TEST_F(AdminMode, TheDropDownIsWorkedWithTheMouse) {
    Show(1);
    panel->AddParameter(ParameterTypes::Item);
    Frame();
    Click(&panel->ParameterDropdown->node());
    ASSERT_TRUE(panel->ParameterDropdown->expanded());
    // The rows are nodes named by their index, so "Item 1" is the first entry after "Empty", item
    // 15.
    Click(panel->ParameterDropdown->list()->Find("Item 1"));
    EXPECT_EQ(panel->ParameterDropdown->value(), 1);
    Click(panel->AddBtn);
    EXPECT_THAT(nodes.Items, ElementsAre(15));
}

// [SECTION] The mode switched on

TEST_F(AdminMode, SwitchedOnOverAShownEventTheTextsAreReadAgainAtOnce) {
    Show(1);
    EXPECT_FALSE(ui->AdminPanel->activeSelf());
    // The texts are copied as strings, so they keep the old wording when the screen is read again.
    std::string scroll = screen.scroll->EventText->text;
    std::string answer = card(1).AnswerText->LocalizeText->text;
    ASSERT_EQ(answer, "Wait for the ferryman");
    // The texts change under the shown event with nothing told; switching the mode re-reads them
    // in the same frame.
    gm.LocalizeText.find("EVENT_1")->set("en_US", "Switched.");
    gm.LocalizeText.find("EVENT_1_ANSWER_11")->set("en_US", "Switched answer");
    gm.AdminPanel = true;
    // No frame runs between this call and the checks, so they see what the call itself did.
    canvas().AdminPanelChange();
    EXPECT_NE(screen.scroll->EventText->text, scroll);
    EXPECT_NE(screen.scroll->EventText->text.find("Switched."), std::string::npos);
    EXPECT_EQ(card(1).AnswerText->LocalizeText->text, "Switched answer");
    EXPECT_TRUE(ui->AdminPanel->activeSelf());
    EXPECT_TRUE(ui->AdminPanelOpened->activeSelf());
    EXPECT_FALSE(ui->AdminPanelClosed->activeSelf());
    // Folding swaps the opened part for the closed one; the mode itself stays on.
    ui->OpenAdminPanel(false);
    EXPECT_FALSE(ui->AdminPanelOpened->activeSelf());
    EXPECT_TRUE(ui->AdminPanelClosed->activeSelf());

    gm.AdminPanel = false;
    // The same call applies the flag in both directions, so it must follow each change of
    // gm.AdminPanel.
    canvas().AdminPanelChange();
    EXPECT_FALSE(ui->AdminPanel->activeSelf());
}

TEST_F(AdminMode, OneRaiseAndLowerPairPerCharacteristicWithItsIcons) {
    ASSERT_EQ(ui->AdminButtonsPanel->children().size(), gm.CharacteristicsText.size());
    // Buttons and icon lists count from 0 and characteristics from 1, so child 1 has number 1,
    // icon slot 1 and characteristic 2.
    auto* second = ui->AdminButtonsPanel->child(1)->GetComponent<AdminParameterButtonScript>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Num(), 1);
    SpritePtr up = MemoryImageLoader::Make("Parameter_2", 8, 8), down = MemoryImageLoader::Make("ParameterLost_2", 8, 8);
    canvas().IconsCharacteristicsAdd = {nullptr, up};
    canvas().IconsCharacteristicsRemove = {nullptr, down};
    // The buttons were built before the icons were set above, so the parameter is set again to
    // pick them up.
    second->SetParameter(1);
    EXPECT_EQ(second->ParameterImage->sprite, up);
    EXPECT_EQ(second->RemoveImage->sprite, down);
    Show(1);
    // The first change shows the characteristic at its start value, as the story's effects do.
    second->AddButton();
    // Taken after the first raise, so the later presses are measured from start value + 1.
    const int shown = Param(2);
    EXPECT_EQ(shown, gm.CharacteristicsText.find(2)->StartValue + 1);
    second->AddButton();
    second->RemoveButton();
    second->RemoveButton();
    // One raise and two lowerings leave the value one below where it was.
    EXPECT_EQ(Param(2), shown - 1);
}

// [SECTION] Jumps

TEST_F(AdminMode, TheTestButtonsJumpThroughTheStoryFlow) {
    Show(1);
    ui->TestNextEvent();
    EXPECT_EQ(gm.CurrentEventNum, 2);
    // The current number changes at once, but the screen shows the new event only after the change
    // has played.
    Wait(1.0);
    EXPECT_EQ(ui->ShownEventNum(), 2);
    // Previous goes back to the event answered before, else the one before in table order.
    ui->TestPreviousEvent();
    EXPECT_EQ(gm.CurrentEventNum, 1);
    // With an answered event on record, it wins over table order: from event 1 the jump goes to 3.
    gm.TestPreviousEvents = {3};
    ui->TestPreviousEvent();
    EXPECT_EQ(gm.CurrentEventNum, 3);
    // The draw is random, so several jumps are made; each must leave the current event and land on
    // one that the table holds.
    for (int i = 0; i < 5; ++i) {
        int from = gm.CurrentEventNum;
        ui->TestRandomEvent();
        EXPECT_NE(gm.CurrentEventNum, from);
        EXPECT_NE(gm.GameEventsText.find(gm.CurrentEventNum), nullptr);
    }
    // Every path and the passages given are opened.
    ui->MapGates = [] { return std::vector<int>{7, 8}; };
    ui->TestOpenAllFlags();
    EXPECT_THAT(nodes.OpenedPaths, ElementsAre(1, 2));
    // These are the numbers returned by the MapGates function set above.
    EXPECT_THAT(nodes.OpenedGates, ElementsAre(7, 8));
}

// [SECTION] Reload in place

struct AdminReload : AdminMode {
    std::filesystem::path dir;
    AdminReload() {
        // The process id and the test name keep tests that run side by side out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("qm-admin-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The copy below would meet old files if an earlier run had stopped before its destructor.
        std::filesystem::remove_all(dir);
        // The tests edit and delete tables, so they work on a copy and leave the shared fixture
        // pack as it was.
        std::filesystem::copy(FixturePack("admin"), dir, std::filesystem::copy_options::recursive);
        pack = GamePack::Open(dir, game.log);
        ui->Pack = &pack;
    }
    ~AdminReload() override { std::filesystem::remove_all(dir); }
    std::string Read(const std::string& file) {
        // Binary mode keeps the \r\n line ends, so a table written back differs only by the edit.
        std::ifstream in(dir / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // reload reads it. Existing content is replaced.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; }
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        auto at = text.find(from);
        // Text that is not found fails the test here; otherwise the file would stay the same and
        // the later checks would mislead. Only the first match is replaced.
        ASSERT_NE(at, std::string::npos) << from;
        Write(file, text.replace(at, from.size(), to));
    }
};

TEST_F(AdminReload, AnEditedTextShowsOnTheShownEventAtOnce) {
    Show(1);
    Replace("tables/localization.tsv", "A lantern flickers at the ferry.", "The lantern has gone out.");
    Replace("tables/localization.tsv", "Wait for the ferryman", "Call the ferryman");
    EXPECT_TRUE(ui->TestReload());
    // The reload shows the event again, and this lets the change finish before the texts are read.
    Wait(1.0);
    EXPECT_NE(screen.scroll->EventText->text.find("The lantern has gone out."), std::string::npos);
    EXPECT_EQ(card(1).AnswerText->LocalizeText->text, "Call the ferryman");
    EXPECT_FALSE(BugShown());
    // The event still plays on the new tables.
    Choose(3);
    Wait(1.5);
    EXPECT_THAT(nodes.Items, ElementsAre(15));
}

TEST_F(AdminReload, ATableThatNoLongerLoadsKeepsTheOldOnesAndSaysWhy) {
    Show(1);
    // Counted before the reload, to show that a refused one leaves the loaded table alone.
    const std::size_t events = gm.GameEventsText.size();
    // An empty file can be opened but has no rows, which refuses the whole reload rather than
    // reporting one row.
    Write("tables/events.tsv", "");
    EXPECT_FALSE(ui->TestReload());
    EXPECT_TRUE(BugShown());
    EXPECT_NE(BugText().find("Did not load:"), std::string::npos);
    EXPECT_NE(BugText().find("tables/events.tsv: no rows"), std::string::npos);
    EXPECT_EQ(gm.GameEventsText.size(), events);
    // Closed so that the next report is opened by the second reload.
    screen.bugPanel->CloseButton();
    Frame();
    // A missing file is refused too.
    std::filesystem::remove(dir / "tables/characteristics.tsv");
    EXPECT_FALSE(ui->TestReload());
    EXPECT_NE(BugText().find("cannot open the file"), std::string::npos);
    screen.bugPanel->CloseButton();
    Frame();
    // The cards dealt before still play.
    Choose(3);
    Wait(1.5);
    // The third answer gives item 15, so the old tables still carry an event through to its
    // effect.
    EXPECT_THAT(nodes.Items, ElementsAre(15));
}

TEST_F(AdminReload, RowErrorsAreReportedAndTheRestIsTaken) {
    Show(1);
    Replace("tables/localization.tsv", "A lantern flickers at the ferry.", "A new lantern.");
    Write("tables/items.tsv", Read("tables/items.tsv") + "bad\r\n");
    // A bad row does not refuse the reload: it returns true and still opens the report, unlike the
    // empty or missing table above.
    EXPECT_TRUE(ui->TestReload());
    EXPECT_TRUE(BugShown());
    EXPECT_NE(BugText().find("Reloaded, with errors:"), std::string::npos);
    EXPECT_NE(BugText().find("tables/items.tsv:4"), std::string::npos);
    // The edit in the other table is taken although the items table had an error.
    EXPECT_NE(screen.scroll->EventText->text.find("A new lantern."), std::string::npos);
}

}  // namespace
}  // namespace qm::test
