// The HUD around the cards: characteristic rows in life and parameter mode, the item and skill
// strips, the used-item flash, the consequences grid and the statuses text.
#include <fmt/format.h>

#include "game/content/StatGrammar.h"
#include "game/events/GameScreenInput.h"
#include "game/events/HudScript.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

struct Hud : EventsFixture {
    GameScreenHud built;
    HudScript* hud = nullptr;
    SpritePtr add1 = MemoryImageLoader::Make("Parameter_1", 8, 8), add2 = MemoryImageLoader::Make("Parameter_2", 8, 8);
    SpritePtr lost1 = MemoryImageLoader::Make("ParameterLost_1", 8, 8), lost2 = MemoryImageLoader::Make("ParameterLost_2", 8, 8);

    // `characteristics`: the pack's, or as many more as that (the HUD builds a row for each).
    explicit Hud(int characteristics = 0) {
        for (int c = static_cast<int>(gm.CharacteristicsText.size()) + 1; c <= characteristics; ++c) gm.CharacteristicsText[c] = {};
        built = BuildGameScreenHud(game, shell, screen);
        hud = built.hud;
        canvas().IconsCharacteristicsAdd = {add1, add2};
        canvas().IconsCharacteristicsRemove = {lost1, lost2};
        Frame();
    }
    static std::vector<Node*> Shown(Node* parent, std::size_t from = 0) {
        std::vector<Node*> out;
        for (std::size_t i = from; i < parent->childCount(); ++i)
            if (parent->child(i)->activeSelf()) out.push_back(parent->child(i));
        return out;
    }
    static SpritePtr Icon(Node* n) { return n->GetComponent<Image>()->sprite; }
    float Spacing(Node* row) { return row->GetComponent<HorizontalLayoutGroup>()->spacing; }
    std::vector<int> Strip(Node* strip) {
        std::vector<int> out;
        for (Node* n : Shown(strip)) out.push_back(n->GetComponent<ItemScript>()->GetNum());
        return out;
    }
};

TEST_F(Hud, TheRulesReachTheHudAndTheSoundsThroughTheGameScreen) {
    gm.ItemsAndSkillsOnInterface = true;
    game.screenCalls->AddItem(15);
    EXPECT_EQ(Strip(hud->ItemsPanel), (std::vector<int>{15}));
    std::size_t before = canvas().soundPlayerCount();
    game.screenCalls->PlaySound(GameManager::SOUND_CLICK, 0.3f);
    EXPECT_EQ(canvas().soundPlayerCount(), before + (canvas().GetSounds().size() > 1 && canvas().GetSounds()[1] ? 1u : 0u));
}

TEST_F(Hud, LifeModeShowsOneIconPerPoint) {
    struct Case {
        int value;
        std::size_t icons;
    };
    for (Case c : {Case{3, 3}, Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{2, 2}}) {
        nodes.VisibleParameters = {1};
        gm.Parameters = {c.value, 4};
        hud->UpdateParameters();
        EXPECT_TRUE(hud->LifePanel->activeSelf());
        EXPECT_FALSE(hud->ParametersPanel->activeSelf());
        EXPECT_EQ(Shown(hud->LifePanel).size(), c.icons) << c.value;
        for (Node* n : Shown(hud->LifePanel)) EXPECT_EQ(Icon(n), add1);
        float s = Spacing(hud->LifePanel);
        EXPECT_LE(s, 10.f) << c.value;
        EXPECT_TRUE(std::isfinite(s)) << c.value;
    }
    EXPECT_EQ(hud->LifePanel->childCount(), 5u);  // icons are reused, never rebuilt
}

// Every way the story changes the one shown characteristic leaves the life row packed from its
// left edge: no gap where a lost icon stood, and the drawings stand the row's widest gap apart
// while they fit, so two stand as close as three. The drawing here is a square picture whose
// outer quarters are clear, as a drop is drawn narrower than its square: half of a square that
// is itself narrower than its icon; its mask covers the whole square, or only the drawing's box
// as the platform's loader keeps it.
TEST_F(Hud, LifeRowIsLaidOutAgainAfterEveryChange) {
    std::vector<std::uint8_t> alpha(8 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 2; x < 6; ++x) alpha[static_cast<std::size_t>(y * 8 + x)] = y == 0 ? 0 : 255;
    SpritePtr whole = MemoryImageLoader::Make("Parameter_1", 8, 8, alpha);
    auto boxed = std::make_shared<Sprite>(*whole);
    boxed->alpha.assign(4 * 7, 255);
    boxed->alphaBox = {2, 1, 4, 7};
    canvas().uiManager.OpenInterface(screen.panel);
    for (const SpritePtr& icon : {whole, SpritePtr(boxed)}) {
        SCOPED_TRACE(icon->alphaBox.w ? "boxed mask" : "whole mask");
        canvas().IconsCharacteristicsAdd = {icon};
        nodes.VisibleParameters = {1};
        gm.Parameters = {6, 4};
        hud->UpdateParameters();
        Frame();
        struct Case {
            const char* effects;
            std::size_t icons;
        };
        // Lowered, raised, capped (48 with a negative value) and raised to at least (48 positive).
        for (Case c : {Case{"1;1*-3", 3}, Case{"1;1*2", 5}, Case{"48;1*-2", 2}, Case{"48;1*4", 4}, Case{"1;1*-4", 0}, Case{"48;1*1", 1}}) {
            SCOPED_TRACE(c.effects);
            (void)GameController::SetStats(game, ParseEffects(c.effects));
            Frame();
            const std::vector<Node*> icons = Shown(hud->LifePanel);
            ASSERT_EQ(icons.size(), c.icons);
            if (icons.empty()) continue;
            EXPECT_FLOAT_EQ(icons[0]->localPosition.x, icons[0]->pivot.x * hud->LifeTemplateWidth);
            const float step = hud->LifeTemplateWidth + Spacing(hud->LifePanel);
            for (std::size_t i = 1; i < icons.size(); ++i)
                EXPECT_FLOAT_EQ(icons[i]->localPosition.x - icons[0]->localPosition.x, step * static_cast<float>(i)) << i;
            const float picture = icons[0]->GetComponent<Image>()->DrawRect().w / 2;
            if (icons.size() < 2) continue;
            // While the icons fit at the widest gap, that gap; once they do not, they share the row.
            const float widest = picture + HudScript::RowGapMax;
            if (widest * static_cast<float>(icons.size() - 1) + hud->LifeTemplateWidth <= hud->LifePanel->sizeDelta.x)
                EXPECT_FLOAT_EQ(step - picture, HudScript::RowGapMax);
            else
                EXPECT_LT(step - picture, HudScript::RowGapMax);
        }
    }
}

// A characteristic row spaces its icons as the life row does, so the hearts keep their look when
// a second row appears; it overlaps them only when they do not fit.
TEST_F(Hud, ParameterModeRowsKeepTheLifeRowsGapAndShowAnEmptyNonLethalOne) {
    nodes.VisibleParameters = {1, 2};
    gm.CharacteristicsText.find(1)->IsDeath = 1;
    gm.CharacteristicsText.find(2)->IsDeath = 0;
    gm.Parameters = {4, 0};
    hud->UpdateParameters();
    EXPECT_FALSE(hud->LifePanel->activeSelf());
    ASSERT_TRUE(hud->ParametersPanel->activeSelf());
    Node* row1 = hud->Parameters[0];
    Node* row2 = hud->Parameters[1];
    ASSERT_EQ(Shown(row1).size(), 4u);
    for (Node* n : Shown(row1)) EXPECT_EQ(Icon(n), add1);
    EXPECT_FLOAT_EQ(Spacing(row1), RowSpacing(row1->sizeDelta.x, hud->LifeTemplateWidth, 4, HudScript::RowGapMax));
    EXPECT_LE(Spacing(row1), HudScript::RowGapMax);
    ASSERT_EQ(Shown(row2).size(), 1u);
    EXPECT_EQ(Icon(Shown(row2)[0]), lost2);
    EXPECT_LE(Spacing(row2), HudScript::RowGapMax);
    // The lethal one at 0: an empty row.
    gm.Parameters = {0, 2};
    hud->UpdateParameters();
    EXPECT_TRUE(row1->activeSelf());
    EXPECT_TRUE(Shown(row1).empty());
    EXPECT_EQ(Shown(row2).size(), 2u);
    // A hidden characteristic hides its row.
    nodes.VisibleParameters = {2, 3};
    hud->UpdateParameters();
    EXPECT_FALSE(row1->activeSelf());
    EXPECT_TRUE(row2->activeSelf());
}

// A row never holds more than MaxRowIcons icons, whatever the value: one node per point of a
// value near the int range would not fit in memory.
TEST_F(Hud, RowsShowAtMostTheirMostIcons) {
    constexpr int most = HudScript::MaxRowIcons;
    struct Case {
        std::vector<int> visible;
        int value;
        std::size_t icons;
    };
    for (Case c : {Case{{1}, most, most}, Case{{1}, most + 1, most}, Case{{1}, 2147483647, most}, Case{{1, 2}, most, most},
                   Case{{1, 2}, 2147483647, most}}) {
        SCOPED_TRACE(fmt::format("{} visible, value {}", c.visible.size(), c.value));
        nodes.VisibleParameters = c.visible;
        gm.Parameters = {c.value, 1};
        hud->UpdateParameters();
        Node* row = c.visible.size() < 2 ? hud->LifePanel : hud->Parameters[0];
        EXPECT_EQ(Shown(row).size(), c.icons);
        EXPECT_LE(row->childCount(), static_cast<std::size_t>(most));
        EXPECT_TRUE(std::isfinite(Spacing(row)));
    }
}

struct HudSixRows : Hud {
    HudSixRows() : Hud(6) {}
    // Where a node's rect reaches on the canvas, top and bottom.
    static std::pair<float, float> Span(const Node* n) {
        RectF r = n->LocalRect();
        Mat2D m = n->WorldMatrix();
        return {m.Apply({r.x, r.y}).y, m.Apply({r.x, r.y + r.h}).y};
    }
};

// Rows made for four hold six characteristics: they stack without gaps for the hidden ones and
// shrink together, so the block keeps inside its panel, clear of the corner buttons below it.
TEST_F(HudSixRows, RowsStackAndShrinkToStayInTheirPanel) {
    Node* panel = hud->ParametersPanel;
    auto [top, bottom] = Span(panel);
    auto arrange = [&] {
        hud->UpdateParameters();
        panel->GetComponent<VerticalLayoutGroup>()->Arrange();
    };
    gm.Parameters = {3, 3, 3, 3, 3, 3};
    nodes.VisibleParameters = {1, 2, 3, 4, 5, 6};
    arrange();
    ASSERT_EQ(hud->Parameters.size(), 6u);
    EXPECT_NEAR(Span(hud->Parameters[0]).first, top, 0.01);
    EXPECT_LE(Span(hud->Parameters[5]).second, bottom + 0.01);
    for (std::size_t i = 1; i < 6; ++i) EXPECT_GT(Span(hud->Parameters[i]).first, Span(hud->Parameters[i - 1]).second);
    // Four fit at full size; characteristic 3 follows 1 when 2 is hidden.
    nodes.VisibleParameters = {1, 3, 4, 6};
    arrange();
    EXPECT_FLOAT_EQ(panel->localScale.x, 1);
    EXPECT_FLOAT_EQ(Span(hud->Parameters[2]).first, Span(hud->Parameters[0]).second + 8);
    EXPECT_LE(Span(hud->Parameters[5]).second, bottom + 0.01);
}

TEST_F(Hud, RowSpacingCapsAndOverlaps) {
    EXPECT_FLOAT_EQ(RowSpacing(360, 120, 3, 10), 0);
    EXPECT_FLOAT_EQ(RowSpacing(360, 120, 2, 10), 10);
    EXPECT_FLOAT_EQ(RowSpacing(360, 120, 10, -85), -93.333336f);
    EXPECT_FLOAT_EQ(RowSpacing(120, 120, 1, -85), -85);  // one icon: 0 / 0 would be no number
}

TEST_F(Hud, StripsKeepOrderReuseEntriesAndHideWhenEmpty) {
    gm.ItemsAndSkillsOnInterface = true;
    hud->AddItem(15);
    hud->AddItem(16);
    hud->AddSkill(4);
    EXPECT_EQ(Strip(hud->ItemsPanel), (std::vector<int>{15, 16}));
    EXPECT_EQ(Strip(hud->SkillsPanel), (std::vector<int>{4}));
    EXPECT_TRUE(Shown(hud->ItemsPanel)[0]->Find("BG")->activeSelf());
    EXPECT_FALSE(Shown(hud->SkillsPanel)[0]->Find("BG")->activeSelf());
    EXPECT_NE(Shown(hud->ItemsPanel)[0]->GetComponent<ItemScript>()->ItemImage->sprite, nullptr);

    hud->RemoveItem(99);
    EXPECT_EQ(Strip(hud->ItemsPanel), (std::vector<int>{15, 16}));
    hud->RemoveItem(15);
    EXPECT_EQ(Strip(hud->ItemsPanel), (std::vector<int>{16}));
    EXPECT_EQ(hud->ItemsParent->childCount(), 1u);
    hud->RemoveItem(16);
    EXPECT_FALSE(hud->ItemsPanel->activeSelf());
    // Spare entries are taken back, by either strip.
    hud->AddSkill(7);
    EXPECT_EQ(hud->ItemsParent->childCount(), 1u);
    EXPECT_EQ(Strip(hud->SkillsPanel), (std::vector<int>{4, 7}));
    hud->RemoveAllSkills();
    EXPECT_FALSE(hud->SkillsPanel->activeSelf());
    EXPECT_EQ(hud->ItemsParent->childCount(), 3u);
}

TEST_F(Hud, AFullStripGoesIntoTwoRowsOfEntriesThatStayApartAndInsideIt) {
    struct Case {
        int items;
        std::size_t rows;
        float smallestShownPart;  // of an entry's drawn width, not hidden by the next one
    };
    canvas().uiManager.OpenInterface(screen.panel);
    gm.ItemsAndSkillsOnInterface = true;
    for (Case c : {Case{3, 1, 1}, Case{5, 1, 0.5f}, Case{6, 2, 1}, Case{12, 2, 1}, Case{20, 2, 0.5f}}) {
        hud->RemoveAllItems();
        for (int i = 1; i <= c.items; ++i) hud->AddItem(i);
        Frame();
        const RectF strip = hud->ItemsPanel->LocalRect();
        const Mat2D toCanvas = hud->ItemsPanel->WorldMatrix();
        const Vec2 stripMin = toCanvas.Apply({strip.x, strip.y}), stripMax = toCanvas.Apply({strip.x + strip.w, strip.y + strip.h});
        std::vector<RectF> boxes;
        for (Node* n : Shown(hud->ItemsPanel)) {
            const RectF r = n->LocalRect();
            const Vec2 a = n->WorldMatrix().Apply({r.x, r.y}), b = n->WorldMatrix().Apply({r.x + r.w, r.y + r.h});
            boxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
        }
        std::vector<float> rowTops;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const RectF& r = boxes[i];
            SCOPED_TRACE(fmt::format("{} items, entry {}", c.items, i + 1));
            EXPECT_GE(r.x, std::min(stripMin.x, stripMax.x) - 0.5f);
            EXPECT_LE(r.x + r.w, std::max(stripMin.x, stripMax.x) + 0.5f);
            if (std::none_of(rowTops.begin(), rowTops.end(), [&](float t) { return std::abs(t - r.y) < 1; })) rowTops.push_back(r.y);
            if (i + 1 < boxes.size() && std::abs(boxes[i + 1].y - r.y) < 1) {
                EXPECT_GE(boxes[i + 1].x - r.x, c.smallestShownPart * r.w - 0.5f);
            }
        }
        EXPECT_EQ(rowTops.size(), c.rows) << c.items << " items";
    }
    // Back to a few: one row at full size again.
    hud->RemoveAllItems();
    hud->AddItem(1);
    Frame();
    EXPECT_EQ(Shown(hud->ItemsPanel)[0]->localScale.x, 1);
}

TEST_F(Hud, StripsIgnoreEverythingWhenTheyAreOff) {
    gm.ItemsAndSkillsOnInterface = false;
    hud->AddItem(15);
    hud->AddSkill(4);
    EXPECT_FALSE(hud->ItemsPanel->activeSelf());
    EXPECT_EQ(hud->ItemsPanel->childCount(), 0u);
    EXPECT_EQ(hud->SkillsPanel->childCount(), 0u);
}

TEST_F(Hud, UsedItemFlashesAndHidesItself) {
    Show(1);
    hud->SetUsedItem(GameManager::STAT_ITEM_NEED, 15);
    ASSERT_TRUE(hud->UsedItemPanel->activeSelf());
    EXPECT_EQ(hud->UsedItem->sprite, sprites.Find("ITEM_15"));
    Wait(0.5);
    hud->SetUsedItem(7, 4);  // shown again: the flash restarts with the skill
    EXPECT_EQ(hud->UsedItem->sprite, sprites.Find("SKILL_4"));
    Wait(1.0);
    EXPECT_TRUE(hud->UsedItemPanel->activeSelf());
    Wait(0.6);
    EXPECT_FALSE(hud->UsedItemPanel->activeSelf());
}

TEST_F(Hud, ChoosingAnAnswerAnItemMadePossibleFlashesThatItem) {
    nodes.Items = {15};
    Show(15);  // result 1501 needs item 16 or item 15
    Choose(1);
    EXPECT_TRUE(hud->UsedItemPanel->activeSelf());
    EXPECT_EQ(hud->UsedItem->sprite, sprites.Find("ITEM_15"));
}

// The "?" badge previews the consequences while the pointer rests on it and when it is clicked;
// neither chooses the card.
TEST_F(Hud, TheConsequencesBadgePreviewsOnHoverAndClickWithoutChoosing) {
    profile.ShowResults = true;
    profile.OpenedResults = {1301, 1302};
    Show(13);
    Node* badge = card(2).ConsequencesButton;
    ASSERT_TRUE(badge->activeInHierarchy());
    Node* panel = hud->ConsequencesPanel;
    auto& mouse = game.scene.input().devices.mouse;
    mouse.position = badge->CanvasCenter();
    Frame();
    EXPECT_TRUE(panel->activeSelf()) << "no preview on hover";
    mouse.position = {10, 10};
    Frame();
    EXPECT_FALSE(panel->activeSelf()) << "the preview stays after the pointer left";
    Click(badge);
    EXPECT_TRUE(panel->activeSelf()) << "no preview on click";
    EXPECT_FALSE(card(2).Result->activeSelf()) << "the click chose the card";
}

TEST_F(Hud, ConsequencesPreviewEachChangeWithItsNumberAndWrapAtFive) {
    auto step = [](int key, std::initializer_list<int> v) {
        NewStatScript s;
        s.Key = key;
        for (int x : v) s.Value.push_back(x);
        return s;
    };
    gm.Parameters = {5, 3, 0, 1};
    GameEventsAnswerResults result;
    result.Stats = {step(1, {2, -2}), step(1, {1, 0}), step(2, {15}), step(13, {4}), step(40, {1})};
    hud->SetConsequencesPanel(true, &result);
    ASSERT_TRUE(hud->ConsequencesPanel->activeSelf());
    auto entries = Shown(hud->ConsequencesParent, 2);
    // One icon for the loss of two points, with its signed number; none for no change.
    ASSERT_EQ(entries.size(), 3u);
    auto* loss = entries[0]->GetComponent<ConsequenceEntryScript>();
    EXPECT_EQ(loss->ConsequenceImage->sprite, lost2);
    EXPECT_FALSE(loss->RedCross->activeSelf());
    EXPECT_TRUE(loss->ConsequenceText->node().activeSelf());
    EXPECT_EQ(loss->ConsequenceText->text, "\u22122");
    auto* item = entries[1]->GetComponent<ConsequenceEntryScript>();
    EXPECT_EQ(item->ConsequenceText->text, "Rope");
    EXPECT_FALSE(item->RedCross->activeSelf());
    auto* lostSkill = entries[2]->GetComponent<ConsequenceEntryScript>();
    EXPECT_EQ(lostSkill->ConsequenceText->text, "Rowing");
    EXPECT_TRUE(lostSkill->RedCross->activeSelf());
    EXPECT_EQ(hud->ConsequencesParent->GetComponent<GridLayoutGroup>()->constraintCount, 3);

    result.Stats = {step(1, {1, 3}), step(5, {16}), step(6, {4}), step(1, {2, 1}), step(2, {15}), step(6, {5})};
    hud->SetConsequencesPanel(true, &result);
    EXPECT_EQ(Shown(hud->ConsequencesParent, 2).size(), 6u);
    EXPECT_EQ(hud->ConsequencesParent->GetComponent<GridLayoutGroup>()->constraintCount, 5);
    auto* gain = Shown(hud->ConsequencesParent, 2)[0]->GetComponent<ConsequenceEntryScript>();
    EXPECT_EQ(gain->ConsequenceImage->sprite, add1);
    EXPECT_EQ(gain->ConsequenceText->text, "+3");

    // However large the change, one entry and its number. A loss reads as the result face shows
    // it, never more than the hero has (characteristic 1 is at 5): the smallest int included,
    // which has no positive.
    for (int change : {2147483647, -9, -2147483647 - 1}) {
        result.Stats = {step(1, {1, change}), step(2, {15})};
        hud->SetConsequencesPanel(true, &result);
        ASSERT_EQ(Shown(hud->ConsequencesParent, 2).size(), 2u) << change;
        EXPECT_EQ(Shown(hud->ConsequencesParent, 2)[0]->GetComponent<ConsequenceEntryScript>()->ConsequenceText->text,
                  change > 0 ? "+2147483647" : "\u22125")
            << change;
    }

    result.Stats = {step(2, {15})};
    hud->SetConsequencesPanel(true, &result);
    EXPECT_EQ(Shown(hud->ConsequencesParent, 2).size(), 1u);
    hud->SetConsequencesPanel(false, nullptr);
    EXPECT_FALSE(hud->ConsequencesPanel->activeSelf());
}

// A status with a text of its own is named in the player's language; one without keeps the
// statuses table's label.
TEST_F(Hud, StatusesListKnownCountersInStoredOrderNamedInThePlayersLanguage) {
    gm.StatusesText[7] = StatusScript{5, "Brave"};
    gm.StatusesText[3] = StatusScript{2, "Wet"};
    gm.LocalizeText.insert("STATUS_7", {{"ru_RU", "Смелый"}, {"en_US", "Bold"}});
    profile.Language = "ru_RU";
    nodes.StatsProgress[7] = 1;
    nodes.StatsProgress[99] = 4;  // no status of that number: left out
    nodes.StatsProgress[3] = 2;
    canvas().uiManager.OpenInterface(built.statusesPanel);
    EXPECT_EQ(built.statusesPanel->GetComponent<StatusesPanel>()->StatusesText->text, "7   1 / 5   Смелый\r\n3   2 / 2   Wet\r\n");
}

// The round HUD buttons show the pack's pictures; a button whose picture the pack lacks keeps its
// letter, so that it still says what it does.
struct HudButtons : EventsFixture {};

TEST_F(HudButtons, ShowThePacksPictureOrElseTheirLetter) {
    sprites.Add("UI_IconMenu");
    sprites.Add("UI_IconBook");
    BuildGameScreenHud(game, shell, screen);
    Show(1);
    struct Case {
        const char* button;
        const char* picture;  // null: the pack has none
        const char* letter;
    };
    for (const Case& c : {Case{"MenuBtn", "UI_IconMenu", "="}, Case{"BookBtn", "UI_IconBook", "B"}, Case{"StatusesBtn", nullptr, "S"}}) {
        SCOPED_TRACE(c.button);
        Node* button = screen.panel->Find(c.button);
        ASSERT_NE(button, nullptr);
        Node* icon = button->Find("Icon");
        Node* label = button->Find("Label");
        EXPECT_EQ(icon->activeSelf(), c.picture != nullptr);
        EXPECT_EQ(label->activeSelf(), c.picture == nullptr);
        EXPECT_EQ(label->GetComponent<Text>()->text, c.letter);
        if (c.picture) {
            EXPECT_EQ(icon->GetComponent<Image>()->sprite, sprites.sprites[c.picture]);
            EXPECT_FALSE(icon->GetComponent<Image>()->raycastTarget) << "the button under it takes the click";
        }
    }
}

}  // namespace
}  // namespace qm::test
