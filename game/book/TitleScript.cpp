/*
 * Fills one cell and reports its selection. Each setter records the entry number and tab, then
 * passes a picture and a name key to Show, the one place that touches the widgets. SetBookDetail
 * later hands the recorded pair to the book, and Update keeps the star in step with the toggle.
 */
#include "game/book/TitleScript.h"

#include <algorithm>

#include "game/book/BookPanel.h"
#include "game/content/Localize.h"
#include "game/content/TextKeys.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {
constexpr const char* kUnknownPicture = "UNKNOWN_TITLE";

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
}  // namespace

std::string BookHeroName(const Game& game, int hero) {
    return keys::HeroName(hero, keys::IsHeroNameKnown(game.storage.Nodes.HeroKnown, game.gm.CharactersText, hero));
}

void TitleScript::Show(const std::string& picture, const std::string& nameKey) {
    if (Icon) {
        GameCanvas* canvas = CanvasOf(*_game);
        Icon->sprite = canvas ? canvas->GetSprite(picture) : nullptr;
        // With no sprite found the icon turns into a faint white area, at 0.15 opacity.
        Icon->color = Icon->sprite ? Color::White() : Color{1, 1, 1, 0.15f};
    }
    // An empty key hides the name panel and leaves the old key on Name, which the next named entry
    // replaces.
    if (NamePanel) NamePanel->SetActive(!nameKey.empty());
    if (Name && !nameKey.empty()) Name->SetLocalizationKey(nameKey);
}

void TitleScript::SetCharacter(int num) {
    _num = num;
    _selectedTab = BookTabs::Heroes;
    Show(keys::Hero(num), BookHeroName(*_game, num));
}

void TitleScript::SetItem(int num) {
    _num = num;
    _selectedTab = BookTabs::Items;
    Show(keys::Item(num), keys::Item(num));
}

void TitleScript::SetSkill(int num) {
    _num = num;
    _selectedTab = BookTabs::Skills;
    Show(keys::Skill(num), keys::Skill(num));
}

void TitleScript::SetTitle(int num, bool hasName) {
    _num = num;
    _selectedTab = BookTabs::Titles;
    // The number and tab are already recorded here, so an unearned title still keeps its own
    // number behind the unknown picture.
    if (Has(_game->storage.NodesData.Titles, num))
        Show(keys::Title(num), hasName ? keys::Title(num) : std::string());
    else
        Show(kUnknownPicture, {});
}

void TitleScript::SetEnding(int num) {
    _num = num;
    _selectedTab = BookTabs::Endings;
    if (Has(_game->storage.NodesData.OpenedFinals, num))
        Show(keys::Ending(num), keys::Ending(num));
    else
        Show(kUnknownPicture, {});
}

void TitleScript::SetBookDetail(bool on) {
    // Switching off does nothing, and neither does a cell that is inactive or has no book.
    if (on && _book && node().activeSelf()) _book->SetDetail(_num, _selectedTab);
}

void TitleScript::Update() {
    if (Star) {
        bool on = _toggle && _toggle->isOn();
        if (Star->activeSelf() != on) Star->SetActive(on);
    }
}

}  // namespace qm
