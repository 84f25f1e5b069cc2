/*
 * Picks the event the scroll shows, writes its localized text and puts the matching hero on the
 * panel beside it. Open runs SetText, which stores the event and hero numbers; SetEvent then reads
 * those numbers to write the text and to open, roll or close the hero panel. So SetEvent without a
 * fresh SetText shows the last choice again. The portrait's button opens the book at the hero last
 * set.
 */
#include "game/events/ScrollPanelScript.h"

#include <algorithm>
#include <numeric>

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/TextKeys.h"
#include "game/shell/GameCanvas.h"

namespace qm {

void ScrollPanelScript::Awake() {
    if (EventText) EventText->text.clear();
    if (animator) {
        animator->On("Open", [this] { Open(); });
        animator->On("SetEvent", [this] { SetEvent(); });
        animator->On("Opened", [this] { Opened(); });
    }
    // The portrait changes while the panel is edge-on anyway: SetEvent runs while the scroll is
    // rolled up, which is when the panel has turned away.
    if (ScrollHeroPanel) ScrollHeroPanel->On("Swap", [] {});
}

void ScrollPanelScript::OnEnable() {
    // On the chapter maps the panel is set up as soon as the node is enabled, from the numbers
    // stored earlier; _first lets the hero panel open without a roll.
    _first = true;
    auto type = _game->gm.MapType;
    if (type == MapTypes::ChapterMap || type == MapTypes::ChapterMapWithSaves) SetEvent();
}

void ScrollPanelScript::Open() {
    _opening = true;
    SetText();
}

void ScrollPanelScript::SetText() {
    // A battle goes before a random event, and a random event before the current one; of several
    // random events the last in the list counts. The hero is reset to 0 first and a battle does
    // not look one up. With none of the three set, _eventNum keeps its former value.
    const auto& gm = _game->gm;
    _heroImg = 0;
    auto heroOf = [&gm](int event) {
        const GameEvents* e = gm.GameEventsText.find(event);
        return e ? e->Hero : 0;
    };
    if (gm.BattleEventNum > 0) {
        _eventNum = gm.BattleEventNum;
    } else if (!gm.RandomEventNums.empty()) {
        _eventNum = gm.RandomEventNums.back();
        _heroImg = heroOf(_eventNum);
    } else if (gm.CurrentEventNum > 0) {
        _eventNum = gm.CurrentEventNum;
        _heroImg = heroOf(_eventNum);
    }
    if (const int* other = _game->storage.Nodes.HeroChange.find(_heroImg)) _heroImg = *other;
}

void ScrollPanelScript::SetEvent() {
    UpdateText();
    const auto& nodes = _game->storage.Nodes;
    if (_heroImg > 0) {
        // A panel already open on this very hero has nothing to swap: rolling it would only
        // flicker (the opening scroll calls SetEvent once more for the text it unrolls).
        bool alreadyShown = HeroPanel && HeroPanel->heroNum() == _heroImg && ScrollHeroPanel && ScrollHeroPanel->GetBool("Open");
        // alreadyShown has to be worked out before this call, because SetHero overwrites the
        // number it compares.
        if (HeroPanel) HeroPanel->SetHero(_heroImg);
        bool known = keys::IsHeroNameKnown(nodes.HeroKnown, _game->gm.CharactersText, _heroImg);
        // A hero the tables have never heard of still gets its name key, so the gap shows.
        if (!nodes.HeroKnown.find(_heroImg) && !_game->gm.CharactersText.find(_heroImg)) known = true;
        if (ScrollHeroName) ScrollHeroName->SetLocalizationKey(keys::HeroName(_heroImg, known));
        if (ScrollHeroPanel) {
            if (!_first && !alreadyShown) ScrollHeroPanel->SetTrigger("Scroll");
            ScrollHeroPanel->SetBool("Open", true);
        }
    } else if (_first && ScrollHeroPanel && ScrollHeroPanel->GetBool("Open")) {
        ScrollHeroPanel->SetBool("Open", false);
    }
    _first = false;
}

void ScrollPanelScript::UpdateText() {
    const auto& gm = _game->gm;
    const std::string key = keys::Event(_eventNum);
    // Without a positive event number or a key in the table, the old text stays on the scroll.
    if (_eventNum <= 0 || !containsLocalizationKey(gm.LocalizeText, key)) return;
    std::string body = getLocalization(gm.LocalizeText, _game->storage.NodesData.Language, key, _game->log);
    if (gm.Game21) {
        int player = std::accumulate(gm.Game21PlayerCards.begin(), gm.Game21PlayerCards.end(), 0);
        int enemy = std::accumulate(gm.Game21EnemyCards.begin(), gm.Game21EnemyCards.end(), 0);
        int a = player, b = enemy;
        // While the enemy has no cards, the numbers are the player's last card and total: cards 10
        // and 7 give 7 and 17. Once the enemy holds 9 and 5, they are the two totals, 17 and 14.
        if (gm.Game21EnemyCards.empty()) {
            a = gm.Game21PlayerCards.empty() ? 0 : gm.Game21PlayerCards.back();
            b = player;
        }
        body = text::ReplaceAll(text::ReplaceAll(body, "{0}", std::to_string(a)), "{1}", std::to_string(b));
    }
    if (!EventText) return;
    const auto& fonts = _game->RichTextFonts;
    int fontNum = _game->storage.NodesData.FontNum;
    if (!fonts.empty() && fontNum >= 0 && fontNum < static_cast<int>(fonts.size()))
        EventText->font = fonts[static_cast<std::size_t>(fontNum)];
    EventText->text = body;
}

void ScrollPanelScript::SetScrollHeroPanel() {
    if (!ScrollHeroPanel) return;
    ScrollHeroPanel->node().localRotation = _heroImg <= 0 ? Vec3{0, 90, 0} : Vec3{0, 0, 0};
}

// [SECTION] Hero panel

void ScrollHeroPanelScript::SetHero(int heroNum) {
    _heroNum = heroNum;
    GameCanvas* canvas = CanvasOf(*_game);
    if (HeroImg) HeroImg->sprite = canvas ? canvas->GetSprite(keys::Hero(heroNum)) : nullptr;
}

void ScrollHeroPanelScript::HeroButton() {
    bookOpened = false;
    if (!BookBtn || !BookBtn->activeInHierarchy()) return;
    const auto& met = _game->storage.Nodes.Characters;
    // A hero not listed in Characters opens nothing, and bookOpened stays false from the reset
    // above.
    if (std::find(met.begin(), met.end(), _heroNum) == met.end()) return;
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    requestedBookTab = BookTabs::Heroes;
    requestedBookEntry = _heroNum;
    canvas->screens.book->SetTabBookTabs(BookTabs::Heroes, _heroNum);
    if (canvas->BookPanel) canvas->uiManager.OpenInterface(canvas->BookPanel);
    bookOpened = true;
}

}  // namespace qm
