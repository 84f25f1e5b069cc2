// OpenedPathsPanel: the panel over the travel map that lists paths (map points) by name.
//
// It is shown in two ways. The travel map screen opens the pop-up of new paths
// (SetNewOpenedPaths) one fixed step after it opens, when story effects have opened or closed
// paths since the last pop-up: one group of the newly opened paths and one of the newly closed
// ones, after which both pending lists are emptied. The map's button, "TitleButton" without a
// gamepad or "GamepadRB" with one, opens the full list (SetAllOpenedPaths): every opened path,
// grouped by the map it lies on, maps in the order their first path was opened.
//
// Groups (OpenedPathsGroupScript) and entries (PathNameScript) are reused: the k-th group or entry
// is the container's k-th child when it exists, else a new one made by the template and added;
// those beyond the ones used are hidden. Each showing picks every entry's look (background and
// matching frame) at random from the opened or the closed looks, so a path may look different
// each time.
//
// The panel only shows: besides emptying the two pending lists it has read, it never changes the
// story's state. While shown the screen state is States::OpenedPaths (the shortcut dispatcher
// closes it with Cancel, "GamepadRB", or "TitleButton" without a gamepad); hidden, States::Map.
// Its hint line names those controls for the device in use: the keyboard, an Xbox-style pad or a
// PlayStation pad.
//
// Lifetimes: components of the panel's nodes, which belong to the scene for the whole run. The
// panel borrows its Game and the travel map (set by the map screen; without one the full list
// has no groups, since a path's map is not known).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Widgets.h"
#include "game/shell/ShellScreens.h"

namespace qm {
struct Game;
class Localize;
class SelectOnInput;
}  // namespace qm

namespace qm::maps {

class TravelMap;

// One entry: a path's localized name on a background picked from the opened or closed looks.
class PathNameScript : public Component {
public:
    explicit PathNameScript(Game& game) : _game(&game) {}

    Localize* PathName = nullptr;  // the name, key "PATH_" + number
    Image* Background = nullptr;   // the entry's own image
    Image* Border = nullptr;       // optional frame
    std::vector<SpritePtr> OpenedPathSprites, OpenedPathBorderSprites;
    std::vector<SpritePtr> ClosedPathSprites, ClosedPathBorderSprites;

    // Fills and shows the entry: name "PATH_" + num; the look is drawn from the opened lists when
    // `opened` is set or there are no closed looks, else from the closed ones; the frame with the
    // same index (or the first frame, or none) goes with the background.
    void SetPathName(int num, bool opened);
    // The index of the look the last SetPathName drew, -1 before the first.
    int lookIndex() const { return _look; }

private:
    Game* _game;
    int _look = -1;
};

// One group: a localized title over a column of entries.
class OpenedPathsGroupScript : public Component {
public:
    explicit OpenedPathsGroupScript(Game& game) : _game(&game) {}

    Localize* PathName = nullptr;  // the group's title
    Node* PathsParent = nullptr;   // container of the entries
    // Makes a new entry under the container (the scene's entry template).
    std::function<PathNameScript*(Node& parent)> EntryTemplate;

    // Fills and shows the group: title key `pathName`, entry k = paths[k]; the rest are hidden.
    void SetPaths(const std::vector<int>& paths, const std::string& pathName, bool opened);

private:
    void FitHeight(int entries);
    Game* _game;
};

class OpenedPathsPanel : public Component, public OpenedPathsScreen {
public:
    explicit OpenedPathsPanel(Game& game) : _game(&game) {}

    // [SECTION] Set in the scene
    Node* PathsParent = nullptr;  // container of the groups
    // Makes a new group under the container (the scene's group template).
    std::function<OpenedPathsGroupScript*(Node& parent)> GroupTemplate;
    Node* MapTraining = nullptr;  // a first-visit hint; hidden whenever the panel is filled
    Node* MapTrainingKeyboard = nullptr;
    Node* MapTrainingGamepad = nullptr;
    Node* MapTrainingGamepadPS = nullptr;
    Node* MapTrainingGamepadSwitch = nullptr;
    Node* Window = nullptr;          // the parchment window, sized to what it lists
    Localize* Header = nullptr;      // "ALL_OPENED_PATHS" over the full list; hidden in the pop-up
    Node* CloseBtn = nullptr;        // the close button
    SelectOnInput* Focus = nullptr;  // the close button is the default and Cancel
    const TravelMap* Map = nullptr;  // for each path's map number; not owned

    // Builds the panel's nodes (hidden) under `parent`, with its groups' and entries' templates,
    // the looks drawn by the demo's art ("PathEntry_Opened_N", "PathEntry_Closed_N" and their
    // "_Border" frames), the close button and the hint lines; sets GameCanvas::OpenedPathsPanel
    // and registers the panel as the shell's OpenedPathsScreen when there is a canvas.
    static OpenedPathsPanel* Create(Game& game, Node& parent, const TravelMap* map);

    // [SECTION] Operations
    // Fills the pop-up with GameManager::OpenedPaths ("OPENED_PATHS") and ClosedPaths
    // ("CLOSED_PATHS"), empties both and opens the panel.
    void SetNewOpenedPaths() override;
    // Fills the full list from NodesV2::OpenedPaths, one group per map ("OPENED_PATHS_MAP_" + map
    // number), and opens the panel.
    void SetAllOpenedPaths() override;
    // The click sound, then closes the panel through the panel stack.
    void CloseButton() override;

    // The groups in the container, in order (shown or not).
    std::vector<OpenedPathsGroupScript*> groups() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Shows the hint line of the device in use: the keyboard's, an Xbox-style pad's or a
    // PlayStation pad's.
    void ShowHints();
    // Sizes the window to its header and groups, and places them and the close button in it; a
    // list taller than the screen allows is scaled down to fit.
    void FitWindow();
    OpenedPathsGroupScript* Group(int k);
    void HideGroupsFrom(int k);
    void Open();

    Game* _game;
    bool _shown = false;
};

}  // namespace qm::maps
