// Builds the opened-paths panel's nodes: a parchment window over the map with a header, the
// column of groups, and the close button carrying the hint of the device in use. Pictures are
// looked up when the scene starts, once the scene root has its sprite sources; a pack without
// them shows plain panels in the same colours.
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/maps/OpenedPathsPanel.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PackPicture.h"
#include "game/shell/ShellScene.h"

namespace qm::maps {

namespace {

constexpr Color kInk = Color::RGBA8(20, 28, 38);
constexpr Color kParchment = Color::RGBA8(234, 223, 196);
constexpr Vec2 kWindow{1120, 840};
constexpr Vec2 kEntry{480, 84};
constexpr Vec2 kEntrySpacing{24, 14};
constexpr float kGroupTitle = 60;

// How many looks of each kind the demo's art draws; a pack may draw fewer (the missing ones are
// skipped) or none (the entries keep their plain colour).
constexpr int kOpenedLooks = 3;
constexpr int kClosedLooks = 2;

Node* Sized(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    return n;
}

Text* Label(Game& game, Node* n, const std::string& key, float size, Color color) {
    auto* t = n->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = TextAlign::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    n->AddComponent<Localize>(game, key);
    return t;
}

// The looks, looked up once when the first entry is made: entries are only made while the game
// runs, when the scene root has its sprite sources.
struct EntryLooks {
    bool loaded = false;
    std::vector<SpritePtr> opened, openedBorders, closed, closedBorders;

    void Load(Game& game) {
        GameCanvas* canvas = CanvasOf(game);
        if (loaded || !canvas) return;
        loaded = true;
        // A background without its frame would shift the frames against the backgrounds (frame i
        // goes with background i), so a look is taken with its frame or the frames are dropped.
        auto load = [&](const char* kind, int count, std::vector<SpritePtr>& backgrounds, std::vector<SpritePtr>& frames) {
            for (int i = 1; i <= count; ++i) {
                std::string name = std::string("PathEntry_") + kind + "_" + std::to_string(i);
                if (SpritePtr bg = canvas->GetSprite(name)) {
                    backgrounds.push_back(bg);
                    if (SpritePtr frame = canvas->GetSprite(name + "_Border")) frames.push_back(frame);
                }
            }
            if (frames.size() != backgrounds.size()) frames.clear();
        };
        load("Opened", kOpenedLooks, opened, openedBorders);
        load("Closed", kClosedLooks, closed, closedBorders);
    }
};

PathNameScript* MakeEntry(Game& game, Node& parent, const std::shared_ptr<EntryLooks>& looks) {
    looks->Load(game);
    Node* n = Sized(&parent, "Entry", kEntry);
    auto* entry = n->AddComponent<PathNameScript>(game);
    entry->Background = n->AddComponent<Image>();
    entry->Background->color = Color::White();
    entry->Background->raycastTarget = false;
    Node* border = n->AddChild("Border");
    border->Stretch();
    entry->Border = border->AddComponent<Image>();
    entry->Border->raycastTarget = false;
    Node* name = n->AddChild("Name");
    name->Stretch();
    name->sizeDelta = {-64, -8};
    Text* t = Label(game, name, "", 30, kInk);
    t->wrap = true;
    entry->PathName = name->GetComponent<Localize>();
    entry->OpenedPathSprites = looks->opened;
    entry->OpenedPathBorderSprites = looks->openedBorders;
    entry->ClosedPathSprites = looks->closed;
    entry->ClosedPathBorderSprites = looks->closedBorders;
    // Without pictures an entry is a plain parchment plate, so the names still read.
    if (looks->opened.empty()) entry->Background->color = kParchment;
    n->SetActive(false);
    return entry;
}

OpenedPathsGroupScript* MakeGroup(Game& game, Node& parent, float width, const std::shared_ptr<EntryLooks>& looks) {
    Node* n = Sized(&parent, "Group", {width, kGroupTitle});
    auto* group = n->AddComponent<OpenedPathsGroupScript>(game);
    auto* column = n->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6;
    column->childAlignment = TextAlign::TopCenter;
    Node* title = Sized(n, "Title", {width, kGroupTitle});
    Label(game, title, "", 40, kInk);
    group->PathName = title->GetComponent<Localize>();
    Node* entries = Sized(n, "Entries", {width, 0});
    auto* grid = entries->AddComponent<GridLayoutGroup>();
    grid->cellSize = kEntry;
    grid->spacing = kEntrySpacing;
    grid->constraintCount = 2;
    grid->childAlignment = TextAlign::TopCenter;
    group->PathsParent = entries;
    group->EntryTemplate = [&game, looks](Node& p) { return MakeEntry(game, p, looks); };
    n->SetActive(false);
    return group;
}

// One device's hint on the close button: the pictures of the controls that close the list, in
// the style of the game's other button prompts. A picture the pack lacks is left out.
Node* Hint(Game& game, Node* button, const std::string& name, std::vector<std::string> pictures) {
    Node* row = Sized(button, name, {200, 56}, {-button->sizeDelta.x / 2 - 110, 0});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = TextAlign::MiddleRight;
    for (const auto& picture : pictures) {
        Node* glyph = Sized(row, picture, {56, 56});
        AddPackPicture(game, glyph, picture, Color{0, 0, 0, 0}, false, FoundTint::OwnColours)->preserveAspect = true;
    }
    row->SetActive(false);
    return row;
}

// The window grows with the list, so its parchment and frame are drawn from plain parts that
// stretch without distorting: the interface's panel picture would squash its border.
void WindowFrame(Node* window) {
    auto* fill = window->AddComponent<Image>();
    fill->color = kParchment;
    fill->raycastTarget = true;
    auto edges = [&](const std::string& name, float inset, float thickness, Color color) {
        struct Edge {
            const char* side;
            Vec2 anchorMin, anchorMax, pivot, size, pos;
        };
        const Edge all[] = {
            {"Top", {0, 0}, {1, 0}, {0.5f, 0}, {-2 * inset, thickness}, {0, inset}},
            {"Bottom", {0, 1}, {1, 1}, {0.5f, 1}, {-2 * inset, thickness}, {0, -inset}},
            {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {thickness, -2 * inset}, {inset, 0}},
            {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {thickness, -2 * inset}, {-inset, 0}},
        };
        for (const Edge& e : all) {
            Node* n = window->AddChild(name + e.side);
            n->anchorMin = e.anchorMin;
            n->anchorMax = e.anchorMax;
            n->pivot = e.pivot;
            n->sizeDelta = e.size;
            n->localPosition = e.pos;
            auto* img = n->AddComponent<Image>();
            img->color = color;
            img->raycastTarget = false;
        }
    };
    edges("Border", 0, 10, kInk);
    edges("Line", 22, 2, Color::RGBA8(232, 150, 70));
}

}  // namespace

OpenedPathsPanel* OpenedPathsPanel::Create(Game& game, Node& parent, const TravelMap* map) {
    Node* panel = AddPanelUnder(parent, "OpenedPathsPanel");
    // Clicks beside the window stay on the panel instead of reaching the map below.
    auto* blocker = panel->AddComponent<Image>();
    blocker->color = Color{0, 0, 0, 0};
    blocker->raycastTarget = true;
    auto* script = panel->AddComponent<OpenedPathsPanel>(game);
    script->Map = map;
    auto looks = std::make_shared<EntryLooks>();

    Node* window = Sized(panel, "Window", kWindow);
    script->Window = window;
    WindowFrame(window);
    Node* header = Sized(window, "Header", {kWindow.x - 160, 80}, {0, -kWindow.y / 2 + 80});
    Label(game, header, "ALL_OPENED_PATHS", 52, kInk);
    script->Header = header->GetComponent<Localize>();

    const float width = kWindow.x - 120;
    Node* paths = Sized(window, "Paths", {width, 560}, {0, 10});
    auto* column = paths->AddComponent<VerticalLayoutGroup>();
    column->spacing = 18;
    column->childAlignment = TextAlign::TopCenter;
    script->PathsParent = paths;
    script->GroupTemplate = [&game, width, looks](Node& p) { return MakeGroup(game, p, width, looks); };

    Node* close = Sized(window, "CloseButton", {340, 96}, {0, kWindow.y / 2 - 90});
    AddPackPicture(game, close, "UI_Button", Color::RGBA8(60, 44, 36), true, FoundTint::OwnColours);
    close->AddComponent<Button>()->onClick.AddListener([script] { script->CloseButton(); });
    Node* closeLabel = close->AddChild("Label");
    closeLabel->Stretch();
    Label(game, closeLabel, "CLOSE", 36, Color::RGBA8(244, 239, 226));
    script->CloseBtn = close;
    script->MapTrainingKeyboard = Hint(game, close, "HintKeyboard", {"Prompt_Key_Escape", "Prompt_Key_E"});
    script->MapTrainingGamepad = Hint(game, close, "HintGamepad", {"Prompt_Xbox_East", "Prompt_Xbox_RightShoulder"});
    script->MapTrainingGamepadPS = Hint(game, close, "HintGamepadPS", {"Prompt_PlayStation_East", "Prompt_PlayStation_RightShoulder"});

    // Focus: the close button is the default, and Cancel presses it. Added after the script.
    LinkRow(game, {close});
    script->Focus = panel->AddComponent<SelectOnInput>(game);
    script->Focus->selectedObject = close;
    script->Focus->cancelButton = close;

    // The scene root is the panels' parent or above it; it registers itself with the game only
    // when the scene starts, after the screens are built.
    GameCanvas* canvas = CanvasOf(game);
    for (Node* n = &parent; n && !canvas; n = n->parent()) canvas = n->GetComponent<GameCanvas>();
    if (canvas) {
        canvas->OpenedPathsPanel = panel;
        canvas->screens.openedPaths = script;
    }
    panel->SetActive(false);
    return script;
}

}  // namespace qm::maps
