#include "game/events/HudScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

SpritePtr FindSprite(Game& game, const std::string& name) {
    GameCanvas* canvas = CanvasOf(game);
    return canvas ? canvas->GetSprite(name) : nullptr;
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The share of a picture's width between its first and last column that is not fully clear: an
// icon drawn narrower than its square leaves clear columns on both sides.
float DrawnWidthShare(const Sprite& sprite) {
    // A loader's mask covers the drawing's box already (nothing of a clear picture is shown).
    if (sprite.width > 0 && !sprite.alpha.empty() && sprite.alphaBox.w > 0)
        return sprite.visible.w <= 0 ? 0.f : static_cast<float>(sprite.alphaBox.w) / static_cast<float>(sprite.width);
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.alpha.size() < static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height))
        return sprite.visible.w;
    int first = sprite.width, last = -1;
    for (int y = 0; y < sprite.height; ++y) {
        const std::uint8_t* row = sprite.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width);
        for (int x = 0; x < first; ++x)
            if (row[x] != 0) first = x;
        for (int x = sprite.width - 1; x > last; --x)
            if (row[x] != 0) last = x;
    }
    return last < first ? 0.f : static_cast<float>(last - first + 1) / static_cast<float>(sprite.width);
}

}  // namespace

float RowSpacing(float rowWidth, float iconWidth, int count, float cap) {
    if (count <= 1) return cap;
    return std::min((rowWidth - iconWidth * static_cast<float>(count)) / static_cast<float>(count - 1), cap);
}

// [SECTION] Entries
void ItemScript::SetItem(int num) {
    _num = num;
    if (ItemImage) ItemImage->sprite = FindSprite(*_game, "ITEM_" + std::to_string(num));
    if (BG) BG->SetActive(true);
}

void ItemScript::SetSkill(int num) {
    _num = num;
    if (ItemImage) ItemImage->sprite = FindSprite(*_game, "SKILL_" + std::to_string(num));
    if (BG) BG->SetActive(false);
}

void ParameterIconScript::SetIcon(int num, bool add) {
    auto* img = node().GetComponent<Image>();
    GameCanvas* canvas = CanvasOf(*_game);
    if (!img) return;
    img->sprite = canvas ? (add ? canvas->GetIconsCharacteristicsAdd(num) : canvas->GetIconsCharacteristicsRemove(num)) : nullptr;
    // An image without a picture would fill its rect: a missing icon shows nothing instead.
    img->color = img->sprite ? Color::White() : Color{0, 0, 0, 0};
}

// An item's or skill's name takes two lines under its icon; a change is a few characters and
// reads at a glance at the larger size.
constexpr float kNameSize = 20;
constexpr float kChangeSize = 30;

void ConsequenceEntryScript::SetConsequence(int key, const IntList& value) {
    auto label = [&](const std::string& name) {
        if (ConsequenceText) {
            ConsequenceText->node().SetActive(true);
            ConsequenceText->fontSize = kNameSize;
            ConsequenceText->text = getLocalization(_game->gm.LocalizeText, _game->storage.NodesData.Language, name, _game->log);
        }
        if (ConsequenceImage) ConsequenceImage->sprite = FindSprite(*_game, name);
    };
    int first = value.empty() ? 0 : value[0];
    switch (key) {
        case 1: {
            if (RedCross) RedCross->SetActive(false);
            int change = value.size() > 1 ? value[1] : 0;
            // A loss reads as the result face will show it: never more than the hero has.
            const auto& params = _game->gm.Parameters;
            if (change < 0 && first >= 1 && static_cast<std::size_t>(first) <= params.size())
                change = std::max(change, -std::max(0, params[static_cast<std::size_t>(first - 1)]));
            // The change beside the icon, signed, as the result face shows it: it needs no words.
            if (ConsequenceText) {
                ConsequenceText->node().SetActive(change != 0);
                ConsequenceText->fontSize = kChangeSize;
                ConsequenceText->text =
                    change > 0 ? "+" + std::to_string(change) : "\u2212" + std::to_string(-static_cast<long long>(change));
            }
            GameCanvas* canvas = CanvasOf(*_game);
            if (ConsequenceImage)
                ConsequenceImage->sprite = !canvas ? nullptr
                                           : change <= 0 ? canvas->GetIconsCharacteristicsRemove(first - 1)
                                                         : canvas->GetIconsCharacteristicsAdd(first - 1);
            break;
        }
        case 2:
        case 5:
            if (RedCross) RedCross->SetActive(key == 5);
            label("ITEM_" + std::to_string(first));
            break;
        case 6:
        case 13:
            if (RedCross) RedCross->SetActive(key == 13);
            label("SKILL_" + std::to_string(first));
            break;
        default: break;
    }
    node().SetActive(true);
}

std::string StatusesPanel::BuildText(Game& game) {
    std::string out;
    for (const auto& [num, progress] : game.storage.Nodes.StatsProgress) {
        const StatusScript* s = game.gm.StatusesText.find(num);
        if (!s) continue;
        out += std::to_string(num) + "   " + std::to_string(progress) + " / " + std::to_string(s->Point) + "   " +
               StatusName(game.gm.LocalizeText, game.storage.NodesData.Language, num, *s, game.log) + "\r\n";
    }
    return out;
}

void StatusesPanel::OnEnable() {
    if (StatusesText) StatusesText->text = BuildText(*_game);
}

// [SECTION] HudScript
HudScript::HudScript(Game& game) : _game(&game) {}

Node* HudScript::ShowIcon(Node* row, std::size_t index) {
    Node* icon = row->child(index);
    if (!icon && LifeTemplate) icon = LifeTemplate(row);
    if (icon) icon->SetActive(true);
    return icon;
}

// The widest gap between a row's pictures, as a spacing of its icons: an icon is wider than
// the picture it holds (a square picture keeps its shape inside it), and the same gap measured
// between the icons themselves would leave two pictures far apart where three, fitted to the
// row, stand close together.
float HudScript::RowGapCap(const Node* row) const {
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        const Node* icon = row->child(i);
        const Image* img = icon->activeSelf() ? icon->GetComponent<Image>() : nullptr;
        if (img && img->sprite) return RowGapMax - (LifeTemplateWidth - img->DrawRect().w * DrawnWidthShare(*img->sprite));
    }
    return RowGapMax;
}

void HudScript::UpdateParameters() {
    const auto& gm = _game->gm;
    const auto& visible = _game->storage.Nodes.VisibleParameters;
    auto value = [&](std::size_t i) { return i < gm.Parameters.size() ? gm.Parameters[i] : 0; };
    if (visible.size() < 2) {
        // Life mode: one row of life icons, as many as characteristic 1 holds.
        if (LifePanel) LifePanel->SetActive(true);
        if (ParametersPanel) ParametersPanel->SetActive(false);
        if (!LifePanel) return;
        int n = std::clamp(value(0), 0, MaxRowIcons);
        for (int i = 0; i < n; ++i)
            if (Node* icon = ShowIcon(LifePanel, static_cast<std::size_t>(i)))
                if (auto* p = icon->GetComponent<ParameterIconScript>()) p->SetIcon(0, true);
        for (std::size_t i = static_cast<std::size_t>(n); i < LifePanel->childCount(); ++i) LifePanel->child(i)->SetActive(false);
        if (auto* row = LifePanel->GetComponent<HorizontalLayoutGroup>())
            row->spacing = RowSpacing(LifePanel->sizeDelta.x, LifeTemplateWidth, n, RowGapCap(LifePanel));
        return;
    }
    if (LifePanel) LifePanel->SetActive(false);
    if (ParametersPanel) ParametersPanel->SetActive(true);
    std::size_t rows = std::min(Parameters.size(), gm.CharacteristicsText.size());
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        Node* row = Parameters[i];
        if (!row) continue;
        int c = static_cast<int>(i) + 1;
        if (i >= rows || !Contains(visible, c)) {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        int a = std::min(value(i), MaxRowIcons);
        for (int k = 0; k < a; ++k)
            if (Node* icon = ShowIcon(row, static_cast<std::size_t>(k)))
                if (auto* p = icon->GetComponent<ParameterIconScript>()) p->SetIcon(static_cast<int>(i), true);
        for (std::size_t k = static_cast<std::size_t>(std::max(a, 0)); k < row->childCount(); ++k) row->child(k)->SetActive(false);
        if (a <= 0) {
            // A characteristic that cannot kill still shows that it is empty; a lethal one at 0
            // leaves its row empty.
            const Characteristics* ch = gm.CharacteristicsText.find(c);
            if (ch && ch->IsDeath == 0)
                if (Node* icon = ShowIcon(row, 0))
                    if (auto* p = icon->GetComponent<ParameterIconScript>()) p->SetIcon(static_cast<int>(i), false);
            a = 1;
        }
        // The same gap as the life row: the row keeps its look when a second characteristic
        // appears, and overlaps only when it is too full to fit.
        if (auto* layout = row->GetComponent<HorizontalLayoutGroup>())
            layout->spacing = RowSpacing(row->sizeDelta.x, LifeTemplateWidth, a, RowGapCap(row));
    }
    FitRows();
}

void HudScript::FitRows() {
    if (!ParametersPanel) return;
    float total = 0;
    int shown = 0;
    for (Node* row : Parameters)
        if (row && row->activeSelf()) {
            total += row->Size().y;
            ++shown;
        }
    if (auto* column = ParametersPanel->GetComponent<VerticalLayoutGroup>(); column && shown > 1)
        total += column->spacing * static_cast<float>(shown - 1);
    const float room = ParametersPanel->Size().y;
    const float scale = total > room ? room / total : 1.f;
    ParametersPanel->localScale = {scale, scale};
}

// [SECTION] Strips
void HudScript::AddEntry(Node* strip, int num, bool item) {
    if (!_game->gm.ItemsAndSkillsOnInterface || !strip) return;
    Node* entry = nullptr;
    if (ItemsParent)
        for (auto& c : ItemsParent->children())
            if (c->GetComponent<ItemScript>()) {
                entry = c.get();
                break;
            }
    if (!entry && ItemTemplate) entry = ItemTemplate(strip);
    if (!entry) return;
    entry->SetParent(strip);
    entry->SetActive(true);
    if (auto* s = entry->GetComponent<ItemScript>()) item ? s->SetItem(num) : s->SetSkill(num);
    strip->SetActive(true);
    FitStrip(strip);
}

void HudScript::FitStrip(Node* strip) {
    auto* layout = strip->GetComponent<HorizontalLayoutGroup>();
    if (!layout) return;
    std::vector<Node*> entries;
    for (auto& c : strip->children())
        if (c->activeSelf() && c->GetComponent<ItemScript>()) entries.push_back(c.get());
    const int count = static_cast<int>(entries.size());
    const float width = entries.empty() ? 0 : entries.back()->sizeDelta.x;
    const Vec2 size = strip->sizeDelta;
    // One row while every entry still shows at least half of itself; more entries would overlap
    // into slivers nobody can tell apart, so they go into two rows at half size instead.
    if (count <= 1 || width <= 0 || 2 * size.x / (width * static_cast<float>(count + 1)) >= 1) {
        for (Node* e : entries) e->localScale = {1, 1};
        layout->SetEnabled(true);
        layout->spacing = RowSpacing(size.x, width, count, StripSpacing);
        return;
    }
    layout->SetEnabled(false);
    const float drawn = width / 2;
    const int perRow = (count + 1) / 2;
    const float step = drawn + RowSpacing(size.x, drawn, perRow, StripSpacing);
    for (int i = 0; i < count; ++i) {
        Node* e = entries[static_cast<std::size_t>(i)];
        const int row = i / perRow, inRow = std::min(perRow, count - row * perRow), fromRight = inRow - 1 - i % perRow;
        e->localScale = {0.5f, 0.5f};
        e->anchorMin = e->anchorMax = {0, 0};
        // Centres, from the strip's top-left corner: right-aligned rows, one above the other.
        e->localPosition = {size.x - drawn / 2 - static_cast<float>(fromRight) * step,
                            size.y / 2 + (static_cast<float>(row) - 0.5f) * (drawn + 2)};
        e->localPosition.x += (e->pivot.x - 0.5f) * width;
        e->localPosition.y += (e->pivot.y - 0.5f) * width;
    }
}

void HudScript::RemoveEntry(Node* strip, int num) {
    if (!_game->gm.ItemsAndSkillsOnInterface || !strip) return;
    for (auto& c : strip->children())
        if (auto* s = c->GetComponent<ItemScript>(); s && s->GetNum() == num) {
            if (ItemsParent) c->SetParent(ItemsParent);
            else c->SetActive(false);
            break;
        }
    bool any = false;
    for (auto& c : strip->children()) any = any || (c->activeSelf() && c->GetComponent<ItemScript>());
    if (!any) strip->SetActive(false);
    FitStrip(strip);
}

void HudScript::RemoveAllEntries(Node* strip) {
    if (!_game->gm.ItemsAndSkillsOnInterface || !strip) return;
    std::vector<Node*> entries;
    for (auto& c : strip->children())
        if (c->GetComponent<ItemScript>()) entries.push_back(c.get());
    for (Node* e : entries) ItemsParent ? (void)e->SetParent(ItemsParent) : e->SetActive(false);
    strip->SetActive(false);
}

void HudScript::AddItem(int num) { AddEntry(ItemsPanel, num, true); }
void HudScript::RemoveItem(int num) { RemoveEntry(ItemsPanel, num); }
void HudScript::RemoveAllItems() { RemoveAllEntries(ItemsPanel); }
void HudScript::AddSkill(int num) { AddEntry(SkillsPanel, num, false); }
void HudScript::RemoveSkill(int num) { RemoveEntry(SkillsPanel, num); }
void HudScript::RemoveAllSkills() { RemoveAllEntries(SkillsPanel); }

void HudScript::SetUsedItem(int type, int num) {
    if (!UsedItemPanel) return;
    UsedItemPanel->SetActive(false);
    std::string prefix = (type == 3 || type == 4) ? "ITEM_" : (type == 7 || type == 8) ? "SKILL_" : "";
    if (prefix.empty()) return;
    if (UsedItem) UsedItem->sprite = FindSprite(*_game, prefix + std::to_string(num));
    UsedItemPanel->SetActive(true);  // showing it again restarts the flash from its beginning
}

// [SECTION] Consequences
void HudScript::SetConsequencesPanel(bool active, const GameEventsAnswerResults* result) {
    if (!ConsequencesPanel) return;
    if (!active || !result || !ConsequencesParent) {
        ConsequencesPanel->SetActive(false);
        return;
    }
    std::size_t i = 0;
    auto entry = [&](const NewStatScript& step) {
        Node* n = ConsequencesParent->child(i + 2);
        if (!n && ConsequenceTemplate) n = ConsequenceTemplate(ConsequencesParent);
        if (n)
            if (auto* e = n->GetComponent<ConsequenceEntryScript>()) e->SetConsequence(step.Key, step.Value);
        ++i;
    };
    for (const NewStatScript& step : result->Stats) {
        // One icon per characteristic change, its signed number under it: a row of icons, one a
        // point, had to be counted.
        if (step.Key == 1 && step.Value.size() > 1 && step.Value[1] != 0) {
            entry(step);
        } else if (step.Key == 2 || step.Key == 5 || step.Key == 6 || step.Key == 13) {
            entry(step);
        }
    }
    for (std::size_t k = i + 2; k < ConsequencesParent->childCount(); ++k) ConsequencesParent->child(k)->SetActive(false);
    if (auto* grid = ConsequencesParent->GetComponent<GridLayoutGroup>()) grid->constraintCount = static_cast<int>(std::min<std::size_t>(i, 5));
    ConsequencesPanel->SetActive(true);
}

}  // namespace qm
