#include "game/maps/ChapterMapScreenBuilder.h"

#include <string>

#include "engine/Scene.h"
#include "engine/World.h"
#include "game/content/Localize.h"
#include "game/maps/MapChaptersPanel.h"
#include "game/maps/MapScreenParts.h"
#include "game/maps/TravelMapCamera.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/PackPicture.h"

namespace qm::maps {

ChapterMapScreenNodes BuildChapterMapScreen(Game& game, ShellScene& shell, ChapterMap& map) {
    ChapterMapScreenNodes out;
    GameCanvas& canvas = *shell.canvas;
    Node* panel = AddPanel(shell, "MapChaptersPanel");
    out.panel = panel;
    auto* screen = panel->AddComponent<MapChaptersPanel>(game, map);
    out.screen = screen;

    // Around the picture, where a view wider than the map passes its edges.
    auto* margin = panel->AddComponent<Image>();
    margin->color = Color::RGBA8(12, 21, 34);
    margin->raycastTarget = false;

    // [SECTION] World
    Node* cameraNode = panel->AddChild("MapCamera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->orthographicSize = map.Region.MapZoom.y;
    screen->MapCamera = camera;

    Node* world = panel->AddChild("Map");
    world->worldRoot = true;
    screen->Map = world;
    Picture(game, world, "Picture", map.Region.Picture, {2400, 1350}, Color::RGBA8(214, 200, 166));
    for (MapPoint& p : map.Paths) {
        Node* n = world->AddChild("Path_" + std::to_string(p.Num));
        n->localPosition = {p.Position.x, p.Position.y};
        // The chosen chapter is white and glows; a frame around a round marker would read as a
        // debug box.
        AttachPointView(game, n, p, Color{0, 0, 0, 0});
        n->AddComponent<ContactArea>()->radius = map.PointRadius;
        screen->PathNodes.push_back(n);
    }
    Node* cursor = world->AddChild("GamepadCursor");
    Picture(game, cursor, "Picture", "UI_Cursor", {64, 64}, Color::RGBA8(255, 210, 122));
    cursor->SetActive(false);
    screen->GamepadCursor = cursor;

    // The travel map's camera with this map as its one region: bounds by MapRange and the
    // screen's shape, drags, the pad's cursor with its edge push and the right stick's pan.
    auto* cameraControl = panel->AddComponent<TravelMapCamera>(game);
    cameraControl->fixedRegion = &map.Region;
    cameraControl->camera = camera;
    cameraControl->GamepadCursor = cursor;
    screen->CameraControl = cameraControl;

    // [SECTION] Interface
    Node* catcher = panel->AddChild("MapClick");
    catcher->Stretch();
    catcher->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    catcher->AddComponent<Button>()->onClick.AddListener([screen] { screen->MapClick(); });
    screen->ClickCatcher = catcher;
    cameraControl->MapClickArea = catcher;

    // The chosen chapter's name stands at the top, clear of the buttons along the bottom.
    screen->PointNamePanel = NameTag(game, panel, "PointNamePanel", &screen->PointNameText);
    screen->PointNamePanel->anchorMin = screen->PointNamePanel->anchorMax = {0.5f, 0};
    screen->PointNamePanel->localPosition = {0, 90};

    Node* apply = WideButton(game, panel, "ApplyButton", {480, 100}, "MAP_CHAPTER_START", nullptr);
    apply->anchorMin = apply->anchorMax = {0.5f, 1};
    apply->localPosition = {0, -90};
    apply->GetComponent<Button>()->onClick.AddListener([screen] { screen->ApplyButton(); });
    screen->ApplyBtn = apply;

    Node* back = WideButton(game, panel, "ReturnButton", {300, 90}, "BACK", nullptr);
    back->anchorMin = back->anchorMax = {0, 1};
    back->localPosition = {230, -85};
    back->GetComponent<Button>()->onClick.AddListener([screen] { screen->ReturnButton(); });
    screen->ReturnBtn = back;

    // Enter starts the chapter from the keyboard, Y (triangle) with a pad, where A chooses what
    // the cursor points at; Cancel (Esc, B, circle) leaves.
    GameCanvas* canvasPtr = &canvas;
    PromptPlace applyKeys{.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-14, 0}, .height = 60};
    PromptPlace applyPad = applyKeys;
    applyKeys.onlyWhen = [canvasPtr] { return !canvasPtr->IsGamepadInterface; };
    applyPad.onlyWhen = [canvasPtr] { return canvasPtr->IsGamepadInterface; };
    AttachButtonPrompt(canvas, apply, "Submit", applyKeys);
    AttachButtonPrompt(canvas, apply, "TitleButton", applyPad);
    AttachButtonPrompt(canvas, back, "Cancel", {.anchor = {1, 0.5f}, .pivot = {0, 0.5f}, .offset = {14, 0}, .height = 60});

    panel->SetActive(false);
    canvas.MapChaptersPanel = panel;
    canvas.screens.chapterMap = screen;
    return out;
}

}  // namespace qm::maps
