/*
 * Fills a panel with groups of path names, fits the window around them and opens it. Both fillers
 * run the same way: take groups by index, let each group fill its entries and set its own height,
 * hide the leftovers, then call Open, which measures the groups and so must come last. OnEnable
 * and OnDisable move the game state between the list and the map, however the panel was shown or
 * hidden.
 */
#include "game/maps/OpenedPathsPanel.h"

#include <algorithm>
#include <utility>

#include "base/OrderedMap.h"
#include "engine/Scene.h"
#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/maps/TravelMap.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm::maps {

// [SECTION] Entries and groups

void PathNameScript::SetPathName(int num, bool opened) {
    if (PathName) PathName->SetLocalizationKey("PATH_" + std::to_string(num));
    // One flag picks both lists, so a closed path that falls back to the opened backgrounds takes
    // the opened frames too.
    const bool openLook = opened || ClosedPathSprites.empty();
    const auto& backgrounds = openLook ? OpenedPathSprites : ClosedPathSprites;
    const auto& frames = openLook ? OpenedPathBorderSprites : ClosedPathBorderSprites;
    // The look indexes the backgrounds, so it must stay below their count; with no backgrounds it
    // is 0 and the entry keeps the sprite it already has.
    _look = backgrounds.empty() ? 0 : _game->random.Range(0, static_cast<int>(backgrounds.size()));
    if (Background && !backgrounds.empty()) Background->sprite = backgrounds[static_cast<std::size_t>(_look)];
    if (Border) {
        if (frames.empty()) {
            Border->node().SetActive(false);
        } else {
            // There may be fewer frames than backgrounds: look 4 with 3 frames uses frame 0.
            const auto i = static_cast<std::size_t>(_look) < frames.size() ? static_cast<std::size_t>(_look) : 0;
            Border->sprite = frames[i];
            // A reused entry may have had its frame hidden by an earlier fill, so it is switched
            // back on.
            Border->node().SetActive(true);
        }
    }
    node().SetActive(true);
}

namespace {

// The k-th child of `parent` carrying component T, made by `make` when the container has fewer
// children: groups and entries are reused from one showing to the next.
template <class T, class Make>
T* Reused(Node& parent, int k, const Make& make) {
    if (static_cast<std::size_t>(k) < parent.childCount())
        if (T* t = parent.children()[static_cast<std::size_t>(k)]->template GetComponent<T>()) return t;
    // An unset template yields null, which callers take as the sign to stop filling.
    return make ? make(parent) : nullptr;
}

void HideChildrenFrom(Node& parent, int k) {
    for (std::size_t i = static_cast<std::size_t>(std::max(k, 0)); i < parent.childCount(); ++i) parent.children()[i]->SetActive(false);
}

}  // namespace

// `used` counts the entries really filled. If no further entry can be had, the loop stops early,
// and both the hiding and the height follow that count, not paths.size().
void OpenedPathsGroupScript::SetPaths(const std::vector<int>& paths, const std::string& pathName, bool opened) {
    if (PathName) PathName->SetLocalizationKey(pathName);
    int used = 0;
    if (PathsParent) {
        for (int path : paths) {
            PathNameScript* entry = Reused<PathNameScript>(*PathsParent, used, EntryTemplate);
            if (!entry) break;
            entry->SetPathName(path, opened);
            ++used;
        }
        HideChildrenFrom(*PathsParent, used);
    }
    FitHeight(used);
    node().SetActive(true);
}

void OpenedPathsGroupScript::FitHeight(int entries) {
    // A group is as tall as its title and its rows of entries, so the groups stack without gaps.
    if (!PathsParent) return;
    auto* grid = PathsParent->GetComponent<GridLayoutGroup>();
    if (!grid) return;
    const int cols = std::max(grid->constraintCount, 1);
    // Rounds up: 5 entries in 2 columns give (5 + 2 - 1) / 2 = 3 rows, and 0 entries give 0 rows.
    const int rows = (entries + cols - 1) / cols;
    // Set before the sum below, which reads the heights of the group's active children. Clamping
    // rows - 1 keeps an empty group from getting negative spacing.
    PathsParent->sizeDelta.y = rows * grid->cellSize.y + std::max(rows - 1, 0) * grid->spacing.y + grid->padding.top + grid->padding.bottom;
    float height = 0;
    for (const auto& c : node().children())
        if (c->activeSelf()) height += c->sizeDelta.y;
    // The child count is unsigned, so the floor of 1 keeps an empty node from wrapping round to a
    // huge number of gaps.
    if (auto* column = node().GetComponent<VerticalLayoutGroup>())
        height += column->spacing * static_cast<float>(std::max<std::size_t>(node().childCount(), 1) - 1);
    node().sizeDelta.y = height;
}

// [SECTION] The panel

OpenedPathsGroupScript* OpenedPathsPanel::Group(int k) {
    return PathsParent ? Reused<OpenedPathsGroupScript>(*PathsParent, k, GroupTemplate) : nullptr;
}

void OpenedPathsPanel::HideGroupsFrom(int k) {
    if (PathsParent) HideChildrenFrom(*PathsParent, k);
}

std::vector<OpenedPathsGroupScript*> OpenedPathsPanel::groups() const {
    std::vector<OpenedPathsGroupScript*> out;
    if (!PathsParent) return out;
    for (const auto& c : PathsParent->children())
        if (auto* g = c->GetComponent<OpenedPathsGroupScript>()) out.push_back(g);
    return out;
}

void OpenedPathsPanel::SetNewOpenedPaths() {
    if (MapTraining) MapTraining->SetActive(false);
    if (Header) Header->node().SetActive(false);
    auto& gm = _game->gm;
    // `k` advances only when a group is filled, so with no newly opened paths the closed ones take
    // the first group and leave no hole.
    int k = 0;
    if (!gm.OpenedPaths.empty())
        if (auto* g = Group(k)) {
            g->SetPaths(gm.OpenedPaths, "OPENED_PATHS", true);
            ++k;
        }
    if (!gm.ClosedPaths.empty())
        if (auto* g = Group(k)) {
            g->SetPaths(gm.ClosedPaths, "CLOSED_PATHS", false);
            ++k;
        }
    HideGroupsFrom(k);
    // Cleared only after the groups have read them, since SetPaths works on references to these
    // lists.
    gm.OpenedPaths.clear();
    gm.ClosedPaths.clear();
    Open();
}

void OpenedPathsPanel::SetAllOpenedPaths() {
    if (MapTraining) MapTraining->SetActive(false);
    // Must precede Open, because FitWindow reserves room for the header only if it is active.
    if (Header) Header->node().SetActive(true);
    // Maps in the order their first opened path appears; a path that no point of the travel map
    // carries has no map to be listed under, and is left out.
    OrderedMap<int, std::vector<int>> byMap;
    // For example, opened paths 7, 2, 9 lying on maps 2, 1, 2 give a group for map 2 with 7 and 9,
    // then one for map 1 with 2. Without a travel map no group is made and the panel still opens.
    if (Map)
        for (int path : _game->storage.Nodes.OpenedPaths)
            if (const MapPoint* point = Map->FindPoint(path)) byMap[point->MapNum].push_back(path);
    int k = 0;
    for (const auto& [mapNum, paths] : byMap) {
        auto* g = Group(k);
        if (!g) break;
        g->SetPaths(paths, "OPENED_PATHS_MAP_" + std::to_string(mapNum), true);
        ++k;
    }
    HideGroupsFrom(k);
    Open();
}

void OpenedPathsPanel::FitWindow() {
    if (!Window || !PathsParent) return;
    constexpr float top = 64, bottom = 56, header = 96, gap = 36, closeHeight = 96, tallest = 1000, lowest = 420;
    float content = 0;
    int shown = 0;
    for (const auto& c : PathsParent->children())
        if (c->activeSelf()) {
            // Groups hidden by HideGroupsFrom keep their old heights, so only active ones count.
            content += c->sizeDelta.y;
            ++shown;
        }
    if (auto* column = PathsParent->GetComponent<VerticalLayoutGroup>())
        content += column->spacing * static_cast<float>(std::max(shown - 1, 0));
    const bool hasHeader = Header && Header->node().activeSelf();
    // The fixed part is 348 with a header (64 + 96 + 36 + 96 + 56) and 252 without.
    const float chrome = top + (hasHeader ? header : 0) + gap + closeHeight + bottom;
    // Content of 1304 under a header has 1000 - 348 = 652 to fit in, so it is scaled by 0.5 and
    // the window is 1000 tall. Short content keeps scale 1, and the floor of 1 avoids dividing by
    // zero when nothing is listed.
    const float scale = std::min(1.f, (tallest - chrome) / std::max(content, 1.f));
    const float height = std::max(lowest, chrome + content * scale);
    Window->sizeDelta.y = height;
    // Positions run down from the window's centre, so the top edge is at -height / 2. At height
    // 1000 the header's centre lands at -388 and the list starts at -340.
    float y = -height / 2 + top;
    if (hasHeader) {
        Header->node().localPosition.y = y + header / 2;
        y += header;
    }
    // The list fills the room between the header and the button, from the top.
    const float room = height - chrome;
    // Dividing by the scale cancels the shrinking below: 652 / 0.5 = 1304 units, drawn 652 tall.
    PathsParent->sizeDelta.y = room / scale;
    PathsParent->localScale = {scale, scale};
    PathsParent->localPosition.y = y + room / 2;
    if (CloseBtn) CloseBtn->localPosition.y = height / 2 - bottom - closeHeight / 2;
}

// The window is fitted before it appears. With a canvas the panel goes through the UI manager, as
// it does in CloseButton; without one its node is switched directly.
void OpenedPathsPanel::Open() {
    FitWindow();
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->uiManager.OpenInterface(&node());
    else
        node().SetActive(true);
}

void OpenedPathsPanel::CloseButton() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (canvas) canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    if (canvas)
        canvas->uiManager.CloseInterface(&node());
    else
        node().SetActive(false);
}

// Exactly one of the keyboard, gamepad and PlayStation hints is on at a time, and having no canvas
// counts as keyboard. The Switch hint stays off.
void OpenedPathsPanel::ShowHints() {
    GameCanvas* canvas = CanvasOf(*_game);
    const bool gamepad = canvas && canvas->IsGamepadInterface;
    const bool ps = _game->gm.CurrentGamepadType == GamepadType::PlayStation;
    if (MapTrainingKeyboard) MapTrainingKeyboard->SetActive(!gamepad);
    if (MapTrainingGamepad) MapTrainingGamepad->SetActive(gamepad && !ps);
    if (MapTrainingGamepadPS) MapTrainingGamepadPS->SetActive(gamepad && ps);
    if (MapTrainingGamepadSwitch) MapTrainingGamepadSwitch->SetActive(false);
}

// Height is kept and width follows the sprite: a glyph 40 tall with a 96 by 48 sprite becomes 80
// wide. Sprites of zero height are skipped, as they would divide by zero.
void OpenedPathsPanel::OnEnable() {
    // The key and button pictures keep their shape: a wide key cap ("Esc") is wider than a round
    // face button.
    for (Node* hint : {MapTrainingKeyboard, MapTrainingGamepad, MapTrainingGamepadPS, MapTrainingGamepadSwitch})
        if (hint)
            for (const auto& glyph : hint->children())
                if (auto* img = glyph->GetComponent<Image>(); img && img->sprite && img->sprite->height > 0)
                    glyph->sizeDelta.x =
                        glyph->sizeDelta.y * static_cast<float>(img->sprite->width) / static_cast<float>(img->sprite->height);
    ShowHints();
    // Tells OnDisable that there is a showing to undo.
    _shown = true;
    _game->gm.GameState = States::OpenedPaths;
}

void OpenedPathsPanel::Update() {
    // The player may pick up the pad (or put it down) while the list is open.
    ShowHints();
}

void OpenedPathsPanel::OnDisable() {
    // Acts once per showing. A disable with no enable before it must not force the state to Map
    // while another screen is in use.
    if (!std::exchange(_shown, false)) return;
    // The click that closed the list must not also act on the map below at the same spot.
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->GetNewInput().Point.Reset();
    _game->gm.GameState = States::Map;
}

}  // namespace qm::maps
