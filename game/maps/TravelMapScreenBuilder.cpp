/*
 * Assembles the travel map screen as one node tree: the panel carries the screen and camera
 * components, the "Map" node below it holds what lies in the world, and the interface nodes hang
 * straight under the panel. The world part is filled from the TravelMap, and the node lists on the
 * screen keep the order of the map's own lists, so one index serves both. Data flows one way at
 * build time; afterwards the buttons and the camera call back into the screen through captured
 * pointers. The panel is hidden and registered with the canvas at the end.
 */
#include "game/maps/TravelMapScreenBuilder.h"
#include "game/maps/TravelMapTitle.h"

#include <string>

#include "engine/Scene.h"
#include "engine/World.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/events/AdminPanel.h"
#include "game/events/UIScript.h"
#include "game/maps/MapAnimObjectScript.h"
#include "game/maps/MapDecorationScript.h"
#include "game/maps/MapMovingPointsPanel.h"
#include "game/maps/MapScreenParts.h"
#include "game/maps/OpenedPathsPanel.h"
#include "game/maps/TravelMapCamera.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PackPicture.h"

namespace qm::maps {

namespace {

// Turns a world position into an offset from the parent: a point at x 12 in a region placed at x
// 10 gets local x 2. The depth is dropped.
qm::Vec2 Local(Vec3 world, Vec3 parent) { return {world.x - parent.x, world.y - parent.y}; }

// [SECTION] Gate displays

class GateView : public Component, public MapGateDisplay {
public:
    explicit GateView(Game& game) : _game(&game) {}
    Image* image = nullptr;
    Node* glow = nullptr;
    // A picture that gives no sprite leaves the placeholder's colour and size as they were. A
    // found one is set to white, so that the placeholder's dark blue does not tint it, and takes
    // its own size.
    void SetSprite(const std::string& picture) override {
        GameCanvas* canvas = CanvasOf(*_game);
        if (!image || !canvas) return;
        image->sprite = canvas->GetSprite(picture);
        if (image->sprite) {
            image->color = Color::White();
            image->SetNativeSize();
        }
    }
    // Both forms of the highlight switch together: the outline in the image's material and the
    // glow node. Either may be absent.
    void SetOutlineEnabled(bool enabled) override {
        if (image) image->SetMaterialFloat("_OutlineEnabled", enabled ? 1.f : 0.f);
        if (glow) glow->SetActive(enabled);
    }

private:
    Game* _game;
};

}  // namespace

// [SECTION] The screen

TravelMapScreenNodes BuildTravelMapScreen(Game& game, ShellScene& shell, TravelMap& map) {
    TravelMapScreenNodes out;
    GameCanvas& canvas = *shell.canvas;
    Node* panel = AddPanel(shell, "MapMovingPointsPanel");
    out.panel = panel;
    auto* screen = panel->AddComponent<MapMovingPointsPanel>(game, map);
    out.screen = screen;

    // The sea around the maps, where the camera's view passes their edges.
    auto* sea = panel->AddComponent<Image>();
    sea->color = Color::RGBA8(12, 21, 34);
    // The sea is only a backdrop; clicks have to reach the click area built further down.
    sea->raycastTarget = false;

    // [SECTION] World
    Node* cameraNode = panel->AddChild("MapCamera");
    auto* camera = cameraNode->AddComponent<Camera>();
    // The opening zoom is that of the first region; 4.5 only keeps the camera usable when the map
    // has no regions.
    camera->orthographicSize = map.Maps.empty() ? 4.5f : map.Maps[0].MapZoom.y;
    screen->MapCamera = camera;

    Node* world = panel->AddChild("Map");
    world->worldRoot = true;
    screen->Map = world;
    // One node per region in the map's order, since region numbers are turned into indexes of this
    // list below. Index 0 is named "Map_1".
    for (std::size_t i = 0; i < map.Maps.size(); ++i) {
        const TravelMapRegion& region = map.Maps[i];
        Node* m = world->AddChild("Map_" + std::to_string(i + 1));
        m->localPosition = {region.Position.x, region.Position.y};
        Picture(game, m, "Picture", region.Picture, {2400, 1500}, Color::RGBA8(214, 200, 166));
        screen->Maps.push_back(m);
    }
    // Region numbers count from 1, so 1 picks Maps[0]. A number outside the list, such as 0, puts
    // the item straight under the world node.
    auto mapNode = [&](int mapNum) -> Node* {
        return mapNum >= 1 && mapNum <= static_cast<int>(screen->Maps.size()) ? screen->Maps[static_cast<std::size_t>(mapNum - 1)] : world;
    };
    // Has to fall back in the same cases as mapNode: an item hung under the world node gets a zero
    // parent position, so its world position is used unchanged as its local one.
    auto mapPosition = [&](int mapNum) -> Vec3 {
        return mapNum >= 1 && mapNum <= map.GetMapsCount() ? map.Maps[static_cast<std::size_t>(mapNum - 1)].Position : Vec3{};
    };

    for (std::size_t i = 0; i < map.MapBuildings.size(); ++i) {
        const auto& b = map.MapBuildings[i];
        if (!b) {
            // An empty entry still takes its place in the list; skipping it would shift the later
            // buildings away from their indexes in map.MapBuildings.
            screen->MapBuildings.push_back(nullptr);
            continue;
        }
        Node* n = mapNode(b->MapNum)->AddChild("Building_" + std::to_string(i + 1));
        n->localPosition = Local(b->Position, mapPosition(b->MapNum));
        Picture(game, n, "Picture", b->Picture, {200, 160}, Color::RGBA8(60, 60, 70));
        // Buildings start hidden, and the screen keeps the node so that it can be shown later.
        n->SetActive(false);
        screen->MapBuildings.push_back(n);
    }

    for (MapPoint& p : map.Points) {
        Node* n = mapNode(p.MapNum)->AddChild("Point_" + std::to_string(p.Num));
        n->localPosition = Local(p.Position, mapPosition(p.MapNum));
        // The glow is the highlight; a frame around a round marker would read as a debug box.
        AttachPointView(game, n, p, Color{0, 0, 0, 0});
        // Contact radii come from the map's own Contacts settings, with a separate value for
        // points, gates, road nodes and the hero.
        auto* area = n->AddComponent<ContactArea>();
        area->radius = map.Contacts.MapPoint;
        screen->PointNodes.push_back(n);
    }

    for (MapGate& g : map.Gates) {
        Node* n = mapNode(g.MapNum)->AddChild("Gate_" + std::to_string(g.Num));
        n->localPosition = Local(g.Position, mapPosition(g.MapNum));
        auto* view = n->AddComponent<GateView>(game);
        // The glow is added before the image so that it lies behind it. At 200 against the
        // placeholder's 160 it stands out by 20 on each side.
        Image* glow = Picture(game, n, "Glow", "MapPoint_Glow", {200, 200}, Color::RGBA8(242, 140, 40, 90));
        view->glow = &glow->node();
        view->glow->SetActive(false);
        view->image = Picture(game, n, "Image", {}, {160, 160}, Color::RGBA8(43, 68, 96));
        view->image->outlineColor = Color{0, 0, 0, 0};
        auto* area = n->AddComponent<ContactArea>();
        area->radius = map.Contacts.MapGate;
        // The gate reaches its picture through this borrowed pointer, which is valid only as long
        // as the scene's node is. This is why the loop takes the gates by non-const reference.
        g.Display = view;
        screen->GateNodes.push_back(n);
    }

    // Road nodes belong to no region: they hang under the world node with their world positions
    // and are numbered from 0, like map.Nodes. They have a contact area but no picture.
    for (std::size_t i = 0; i < map.Nodes.size(); ++i) {
        Node* n = world->AddChild("Road_" + std::to_string(i));
        n->localPosition = {map.Nodes[i].Position.x, map.Nodes[i].Position.y};
        n->AddComponent<ContactArea>()->radius = map.Contacts.RoadPoint;
    }

    // Added after the regions, so the hero is drawn over their pictures, points and gates. No
    // position is set here.
    Node* hero = world->AddChild("Hero");
    hero->AddComponent<ContactArea>()->radius = map.Contacts.Hero;
    hero->AddComponent<MapHero>(*screen);
    // The figure stands on its place: the picture's foot is at the hero's position.
    screen->HeroImage = Picture(game, hero, "Figure", {}, {96, 128}, Color::RGBA8(242, 140, 40), {0.5f, 0.9f});
    screen->Hero = hero;

    for (std::size_t i = 0; i < screen->Maps.size(); ++i) {
        // Decorations first, so the creatures are drawn over them.
        BuildMapDecorations(game, *screen->Maps[i], map, static_cast<int>(i));
        // Both builders take the region's index from 0, not the MapNum that counts from 1.
        BuildMapCreatures(game, *screen->Maps[i], map, static_cast<int>(i));
    }

    Node* cursor = world->AddChild("GamepadCursor");
    Picture(game, cursor, "Picture", "UI_Cursor", {64, 64}, Color::RGBA8(255, 210, 122));
    cursor->SetActive(false);
    // The same cursor node is shared by the screen and the camera control below.
    screen->GamepadCursor = cursor;

    // The camera's own input runs before the screen's hover step reads its state.
    auto* cameraControl = panel->AddComponent<TravelMapCamera>(game);
    cameraControl->travelMap = &map;
    cameraControl->camera = camera;
    cameraControl->GamepadCursor = cursor;
    // The camera control asks the screen each time through these two calls, so it never works with
    // a stale copy of the hero's position or walking state.
    cameraControl->IsWalking = [screen] { return screen->Walking(); };
    cameraControl->HeroPosition = [screen] { return screen->HeroPosition(); };
    screen->CameraControl = cameraControl;

    // [SECTION] Interface
    // The map itself takes clicks: one on a hovered point or gate goes there.
    Node* catcher = panel->AddChild("MapClick");
    catcher->Stretch();
    auto* catcherImg = catcher->AddComponent<Image>();
    catcherImg->color = Color{0, 0, 0, 0};
    catcher->AddComponent<Button>()->onClick.AddListener([screen] { screen->MapClick(); });
    screen->ClickCatcher = catcher;
    cameraControl->MapClickArea = catcher;

    BuildTravelMapTitle(game, *panel);
    screen->PointNamePanel = NameTag(game, panel, "PointNamePanel", &screen->PointNameText);

    // Anchors run from the top left with y growing downwards: {0.5, 1} is the middle of the lower
    // edge, and the offset of -60 lifts the panel from it.
    Node* selected = Anchored(panel, "SelectedPointPanel", {0.5f, 1}, {440, 100}, {0, -60});
    screen->SelectedPointPanel = selected;
    screen->GoBtn = WideButton(game, selected, "GoButton", {440, 100}, "MAP_GO", nullptr);
    screen->GoBtn->GetComponent<Button>()->onClick.AddListener([screen] { screen->GoToPathButton(); });

    // Stands at the lower edge like the go panel. Inside it the name tag is above, at y -40, and
    // the enter button below, at y 50.
    Node* current = Anchored(panel, "CurrentPointPanel", {0.5f, 1}, {720, 200}, {0, -110});
    screen->CurrentPointPanel = current;
    Node* currentTag = current->AddChild("NameTag");
    currentTag->sizeDelta = {720, 88};
    currentTag->localPosition = {0, -40};
    AddPackPicture(game, currentTag, "UI_TitleBar", kParchment, false, FoundTint::OwnColours);
    screen->CurrentPointNameText = Label(game, currentTag, "Name", {640, 80}, 42, kParchment, {});
    // The screen receives this button's label as ApplyButtonText, so its words can change; the go
    // and road-list buttons pass null because nobody needs theirs.
    screen->ApplyBtn = WideButton(game, current, "ApplyButton", {440, 100}, "MAP_ENTER", &screen->ApplyButtonText);
    screen->ApplyBtn->localPosition = {0, 50};
    screen->ApplyBtn->GetComponent<Button>()->onClick.AddListener([screen] { screen->ApplyButton(); });

    // The menu (as Cancel opens it) and the full list of the roads opened so far.
    Node* menu = Anchored(panel, "MenuButton", {0, 1}, {96, 96}, {70, -70});
    AddPackPicture(game, menu, "UI_Button", Color::RGBA8(80, 62, 50), true, FoundTint::OwnColours);
    Node* menuIcon = menu->AddChild("Icon");
    menuIcon->sizeDelta = {72, 72};
    AddPackPicture(game, menuIcon, "UI_IconMenu", Color{0, 0, 0, 0}, false, FoundTint::OwnColours)->preserveAspect = true;
    // The handlers run long after this function has returned. A captured pointer keeps reaching
    // the one canvas, where capturing the reference by value would copy it.
    GameCanvas* canvasPtr = &canvas;
    menu->AddComponent<Button>()->onClick.AddListener([canvasPtr] {
        // The panel is looked up at the click, so the pause menu may be built after this screen;
        // until it exists the button does nothing.
        if (canvasPtr->MenuPanel) canvasPtr->uiManager.OpenInterface(canvasPtr->MenuPanel);
    });
    out.menuButton = menu;
    // The book opens over the map as over the game screen, at the entry the story added last.
    Node* bookBtn = Anchored(panel, "BookButton", {0, 1}, {96, 96}, {180, -70});
    AddPackPicture(game, bookBtn, "UI_Button", Color::RGBA8(80, 62, 50), true, FoundTint::OwnColours);
    Node* bookIcon = bookBtn->AddChild("Icon");
    bookIcon->sizeDelta = {72, 72};
    AddPackPicture(game, bookIcon, "UI_IconBook", Color{0, 0, 0, 0}, false, FoundTint::OwnColours)->preserveAspect = true;
    bookBtn->AddComponent<Button>()->onClick.AddListener([canvasPtr] { canvasPtr->screens.game->BookButton(); });
    AttachButtonPrompt(canvas, bookBtn, "BookButton", {.anchor = {0.5f, 0}, .pivot = {0.5f, 1}, .offset = {0, -8}, .height = 50});
    screen->BookBtn = bookBtn;
    out.bookButton = bookBtn;
    Node* paths = WideButton(game, panel, "PathsButton", {360, 90}, "ALL_OPENED_PATHS", nullptr);
    // Moves the button to the lower right corner: with both anchors at {1, 1}, the position
    // becomes an offset of 220 to the left and 70 up.
    paths->anchorMin = paths->anchorMax = {1, 1};
    paths->localPosition = {-220, -70};
    paths->GetComponent<Button>()->onClick.AddListener([screen] { screen->SetAllOpenedPathsButton(); });
    out.pathsButton = paths;

    // Prompts left of the buttons. The keyboard and the pads reach enter and the full list through
    // different actions (Enter enters where nothing is chosen; E is the full list without a pad,
    // the title button enters with one), so those two show one prompt per family.
    const PromptPlace left{.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-14, 0}, .height = 60};
    // The conditions read the canvas whenever they are asked, so a player who changes from
    // keyboard to pad sees the prompts change without a rebuild.
    auto withPad = [canvasPtr] { return canvasPtr->IsGamepadInterface; };
    auto withoutPad = [canvasPtr] { return !canvasPtr->IsGamepadInterface; };
    AttachButtonPrompt(canvas, screen->GoBtn, "Submit", left);
    PromptPlace applyKeys = left, applyPad = left, pathsKeys = left, pathsPad = left;
    applyKeys.onlyWhen = pathsKeys.onlyWhen = withoutPad;
    applyPad.onlyWhen = pathsPad.onlyWhen = withPad;
    AttachButtonPrompt(canvas, screen->ApplyBtn, "Submit", applyKeys);
    AttachButtonPrompt(canvas, screen->ApplyBtn, "TitleButton", applyPad);
    AttachButtonPrompt(canvas, paths, "TitleButton", pathsKeys);
    AttachButtonPrompt(canvas, paths, "GamepadRB", pathsPad);

    // The administrator's controls, in the top-right corner while the mode is on.
    Node* admin = Anchored(panel, "AdminPanel", {1, 0}, {400, 60}, {-218, 48});
    // Two buttons 190 wide at x -100 and 100 leave a gap of 10 and fit the row's width of 400.
    Node* flags =
        AdminButton(game, admin, "AdminOpenAllFlagsBtn", "ADMIN_OPEN_ALL_FLAGS", {190, 50}, [screen] { screen->TestOpenAllFlags(); });
    flags->localPosition = {-100, 0};
    Node* reload = AdminButton(game, admin, "AdminReloadBtn", "ADMIN_RELOAD", {190, 50}, [canvasPtr] {
        if (auto* ui = canvasPtr->UIPanel ? canvasPtr->UIPanel->GetComponent<UIScript>() : nullptr) ui->TestReload();
    });
    reload->localPosition = {100, 0};
    LinkRow(game, {flags, reload});
    auto* adminKeys = admin->AddComponent<AdminKeys>(game);
    // The key does the same as the reload button. The UIScript is looked up at each press, and
    // without one nothing happens.
    adminKeys->onReload = [canvasPtr] {
        if (auto* ui = canvasPtr->UIPanel ? canvasPtr->UIPanel->GetComponent<UIScript>() : nullptr) ui->TestReload();
    };
    // The same key gives the row the focus and takes it away again.
    adminKeys->onPanelButton = [screen] { screen->SetAdminFocused(!screen->AdminFocused()); };
    // The panel button's prompt left of the row; confirm's under the focused button, clear of
    // its neighbour.
    AttachButtonPrompt(canvas, flags, "AdminPanelButton", {.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-10, 0}, .height = 44});
    for (Node* b : {flags, reload})
        AttachButtonPrompt(canvas, b, "Submit",
                           {.anchor = {0.5f, 1}, .pivot = {0.5f, 0}, .offset = {0, 8}, .height = 40, .onlyWhenSelected = true});
    admin->SetActive(false);
    screen->AdminPanel = admin;

    // The road event's words over the darkness that stops the walk.
    if (canvas.DarknessRandomEventText && !canvas.DarknessRandomEventText->GetComponent<Localize>())
        canvas.DarknessRandomEventText->AddComponent<Localize>(game, "ROAD_EVENT");

    // The list of opened roads goes under the shell's shared panels instead of this one, and
    // borrows the same map.
    OpenedPathsPanel::Create(game, *shell.panels, &map);

    // Hidden only once everything is attached; the screen then waits for something to open it
    // through the canvas.
    panel->SetActive(false);
    canvas.MapMovingPointsPanel = panel;
    canvas.screens.travelMap = screen;
    return out;
}

}  // namespace qm::maps
