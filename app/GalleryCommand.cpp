// quillmark gallery: contact sheets of a pack's pictures, rendered headless with the engine's own
// renderer, so an author sees the art as the game draws it. Three sheets: a layered background
// (composed, and each layer alone), every card picture, and every icon.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "app/Commands.h"
#include "base/Interrupt.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/shell/GameCanvas.h"
#include "platform/SdlPlatform.h"

namespace qm::app {

namespace {

namespace fs = std::filesystem;

const Color kBackdrop = Color::RGBA8(14, 20, 30);
const Color kLabel = Color::RGBA8(243, 230, 200);

// The pictures of the pack, by name without extension, sorted.
std::vector<std::string> PictureNames(const fs::path& folder) {
    // The set sorts the names by character, so Card_10 comes before Card_2.
    std::set<std::string> names;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields no entries instead of an exception,
    // and Gallery then reports that it holds no pictures.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".png") names.insert(e.path().stem().string());
    return {names.begin(), names.end()};
}

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

Node* Place(Node* parent, const std::string& name, Vec2 topLeft, Vec2 size) {
    Node* n = parent->AddChild(name);
    // Both anchors are one point, so the size set below is the whole size and does not grow with
    // the parent.
    n->anchorMin = n->anchorMax = {0, 0};
    n->pivot = {0, 0};
    n->sizeDelta = size;
    n->localPosition = topLeft;
    return n;
}

void Picture(Node* parent, SpriteSource& sprites, const std::string& name, Vec2 topLeft, Vec2 size) {
    auto* img = Place(parent, name, topLeft, size)->AddComponent<Image>();
    img->sprite = sprites.Find(name);
    img->preserveAspect = true;
    if (!img->sprite) img->color = Color::RGBA8(120, 30, 30);  // a missing picture shows as a red box
}

void Label(Node* parent, const std::string& text, Vec2 topLeft, Vec2 size, float fontSize, const std::string& font) {
    auto* t = Place(parent, "Label", topLeft, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->font = font;
    t->color = kLabel;
    t->alignment = TextAlign::MiddleCenter;
}

// Lays out `names` in a grid of cells under a heading.
void Grid(Node* page, SpriteSource& sprites, const std::vector<std::string>& names, Vec2 cell, float labelHeight, const std::string& font) {
    const float margin = 30, top = 90;
    // Cards are 122 wide: 1860 / 122 is 15.2, so 15 columns; icons at 146 get 12. At least one
    // column is kept because the lines below divide by this number.
    int columns = std::max(1, static_cast<int>((1920 - 2 * margin) / cell.x));
    for (std::size_t i = 0; i < names.size(); ++i) {
        float x = margin + static_cast<float>(i % columns) * cell.x;
        // Whole-number division gives the row. With cards, index 15 is the first of the second
        // row: x is 30 and y is 90 + 194 = 284.
        float y = top + static_cast<float>(i / columns) * (cell.y + labelHeight);
        // The picture is inset by 6 on each side and ends 6 above the cell's bottom; the label
        // starts 2 below the picture.
        Picture(page, sprites, names[i], {x + 6, y}, {cell.x - 12, cell.y - 6});
        Label(page, names[i], {x, y + cell.y - 4}, {cell.x, labelHeight}, 15, font);
    }
}

}  // namespace

// Draws each sheet as a scene of its own through one shared headless platform and saves it as a
// PNG. Returns 1 when the platform cannot be created, the pack has no pictures, or a sheet could
// not be saved.
int Gallery(const std::string& pack, const std::string& outDir, std::ostream& out) {
    std::string error;
    PlatformOptions po;
    po.headless = true;
    po.fontFolders = {pack, fs::path(pack) / "fonts"};
    auto platform = SdlPlatform::Create(po, error);
    if (!platform) {
        std::cerr << "quillmark: " << error << "\n";
        return 1;
    }
    Log log;
    GamePack gp = GamePack::Open(pack, log);
    std::string font;
    // The first font of the list is used for the labels. Each test guards the next one, and a
    // first entry that is not a string is passed over because get would throw on it; the name then
    // stays empty.
    if (auto it = gp.Section("GameCanvas").find("Fonts"); it != gp.Section("GameCanvas").end() && it->is_array() && !it->empty() &&
                                                          (*it)[0].is_string())
        font = (*it)[0].get<std::string>();
    fs::path folder = gp.Resolve("sprites");
    auto names = PictureNames(folder);
    if (names.empty()) {
        std::cerr << "quillmark: " << folder.string() << " holds no pictures\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);

    // The first background drawn in layers (Fon_n_1, _2, _3).
    std::string layered;
    // The back layer alone marks a layered background: Fon_12_3 gives "Fon_12". Layers _1 and _2
    // are not looked for here, so a missing one shows up as a red box on the sheet.
    for (const auto& n : names)
        if (StartsWith(n, "Fon_") && n.size() > 2 && n.substr(n.size() - 2) == "_3") {
            layered = n.substr(0, n.size() - 2);
            break;
        }
    std::vector<std::string> cards, icons;
    for (const auto& n : names) {
        if (StartsWith(n, "Card_")) cards.push_back(n);
        // Prefixes are matched at the start of the name only, so "Parameter" does not cover
        // AddParameter_ or RemoveParameter_.
        for (const char* p : {"HERO_", "ITEM_", "SKILL_", "TITLE_", "ENDING_", "NO_TITLE", "UNKNOWN_TITLE", "Parameter", "AddParameter_",
                              "RemoveParameter_"})
            if (StartsWith(n, p)) {
                icons.push_back(n);
                // A name is listed once, even if a later prefix would match it too.
                break;
            }
    }

    struct Page {
        const char* file;
        const char* heading;
    };
    int status = 0;
    for (const Page& page : {Page{"gallery_background", "Background in layers"}, Page{"gallery_cards", "Card pictures"},
                             Page{"gallery_icons", "Icons"}}) {
        // Ctrl-C or SIGTERM stops between sheets; the sheets written are whole.
        if (InterruptRequested()) return LeaveInterrupted(std::cerr, "gallery");
        // A new game for each sheet gives an empty scene, so no node of the sheet before is drawn
        // again.
        auto game = std::make_unique<Game>();
        Scene& scene = game->scene;
        scene.textMeasure = &platform->textMeasure();
        scene.screenSize = platform->outputSize();
        FolderSprites sprites(folder, platform->images());
        Node& root = scene.root();
        // The positions and sizes on the sheets are in units of this 1920 by 1080 canvas.
        root.AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
        Node* sheet = root.AddChild("Sheet");
        sheet->Stretch();
        sheet->AddComponent<Image>()->color = kBackdrop;
        Label(sheet, std::string(page.heading) + " - " + fs::path(pack).filename().string(), {0, 20}, {1920, 60}, 36, font);
        std::string file = page.file;
        if (file == "gallery_background") {
            if (layered.empty()) {
                Label(sheet, "no layered background (Fon_n_1, _2, _3) in this pack", {0, 500}, {1920, 60}, 32, font);
            } else {
                // Composed as the game stacks them: _3 at the back, _1 in front.
                for (const char* layer : {"_3", "_2", "_1"}) Picture(sheet, sprites, layered + layer, {30, 100}, {1280, 720});
                Label(sheet, layered + " (composed)", {30, 825}, {1280, 40}, 24, font);
                // Each layer takes 292 for its picture and 30 for its label, so the three start at
                // 100, 422 and 744 and end at 1066, within the 1080 of the sheet.
                float y = 100;
                for (const char* layer : {"_3", "_2", "_1"}) {
                    Picture(sheet, sprites, layered + layer, {1340, y}, {520, 292});
                    y += 292;
                    Label(sheet, layered + layer, {1340, y - 2}, {520, 30}, 20, font);
                    y += 30;
                }
            }
        } else if (file == "gallery_cards") {
            Grid(sheet, sprites, cards, {122, 172}, 22, font);
        } else {
            Grid(sheet, sprites, icons, {146, 128}, 22, font);
        }
        // The canvas size comes from the scene, so this follows the setup of its scaler and
        // precedes drawing.
        platform->SetLogicalSize(scene.canvasSize());
        scene.Start();
        // One tick of the fixed headless frame time comes between Start and Render, so the sheet
        // does not depend on the real clock.
        scene.Tick(Clock::HeadlessFrameTime);
        scene.Render(platform->renderer());
        fs::path target = fs::path(outDir) / (file + ".png");
        if (platform->SaveScreenshot(target, error)) {
            out << "screenshot " << target.string() << "\n";
        } else {
            std::cerr << "quillmark: " << error << "\n";
            // A sheet that fails does not stop the ones after it; the failure is kept for the exit
            // status.
            status = 1;
        }
        // Comes after the screenshot, which is taken from the frame just drawn.
        platform->Present();
    }
    return status;
}

}  // namespace qm::app
