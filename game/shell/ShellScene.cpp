#include "game/shell/ShellScene.h"

#include "engine/Composition.h"
#include "engine/Scene.h"
#include "game/content/Localize.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/SaveIndicator.h"
#include "game/shell/ShortcutDispatcher.h"

namespace qm {

namespace {

// Places the main menu's background when the panel first starts, once the sprite sources are
// set: one of `names` chosen at random (through the game's random source, so a seed fixes it),
// shown either as one picture, or as three layers: name_3 at the back, then name_2 and name_1 in
// front. The title takes the colour given for that background.
class MenuBackground : public Component {
public:
    MenuBackground(Game& game, const ShellSceneOptions& o, std::vector<Image*> upperLayers, Text* title)
        : _game(&game), _names(o.backgrounds), _colors(o.titleColors), _fallback(o.fallbackColor), _upper(std::move(upperLayers)), _title(title) {}
    void Start() override {
        auto* img = node().GetComponent<Image>();
        GameCanvas* canvas = CanvasOf(*_game);
        if (!img || !canvas) return;
        for (Image* layer : _upper) layer->node().SetActive(false);
        img->sprite = nullptr;
        img->color = _fallback;
        if (_names.empty()) return;
        int i = _game->random.Range(0, static_cast<int>(_names.size()));
        if (i < static_cast<int>(_colors.size()) && _title) _title->color = _colors[i];
        const std::string& n = _names[i];
        if (auto s = canvas->GetSprite(n)) {
            Show(*img, s);
            return;
        }
        if (auto back = canvas->GetSprite(n + "_3")) Show(*img, back);
        for (std::size_t k = 0; k < _upper.size(); ++k)
            if (auto layer = canvas->GetSprite(n + "_" + std::to_string(2 - static_cast<int>(k)))) {
                Show(*_upper[k], layer);
                _upper[k]->node().SetActive(true);  // a layer shows only when it holds a picture
            }
    }

private:
    static void Show(Image& img, SpritePtr s) {
        img.sprite = std::move(s);
        img.color = Color::White();
    }
    Game* _game;
    std::vector<std::string> _names;
    std::vector<Color> _colors;
    Color _fallback;
    std::vector<Image*> _upper;  // layer 2, then layer 1 (front)
    Text* _title;
};

Node* FullScreen(Node* parent, const char* name) {
    Node* n = parent->AddChild(name);
    n->Stretch();
    return n;
}

}  // namespace

ShellScene BuildShellScene(Game& game, const ShellSceneOptions& options) {
    ShellScene out;
    Node& root = game.scene.root();
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};

    Node* canvasNode = FullScreen(&root, "GameCanvas");
    out.panels = canvasNode;
    out.canvas = canvasNode->AddComponent<GameCanvas>(game);
    canvasNode->AddComponent<ShortcutDispatcher>(game);

    // Main menu: background (with two overlay layers) and title.
    Node* menu = FullScreen(canvasNode, "MainMenuPanel");
    out.background = menu->AddComponent<Image>();
    out.background->color = options.fallbackColor;
    out.background->cover = true;  // any screen shape: cropped, never stretched
    std::vector<Image*> layers;
    for (const char* name : {"Layer_2", "Layer_1"}) {
        Node* layer = FullScreen(menu, name);
        auto* li = layer->AddComponent<Image>();
        li->raycastTarget = false;
        li->cover = true;
        layers.push_back(li);
    }
    // A soft band behind the title keeps it readable over any picture.
    for (const char* name : {"TitleBand", "Title"}) {
        Node* n = menu->AddChild(name);
        n->anchorMin = {0, 0};
        n->anchorMax = {1, 0};
        n->pivot = {0.5f, 0};
        n->sizeDelta = {0, 200};
        n->localPosition = {0, 160};
    }
    auto* bandImage = menu->Find("TitleBand")->AddComponent<Image>();
    bandImage->color = Color{0, 0, 0, 0.35f};
    bandImage->raycastTarget = false;
    out.title = menu->Find("Title")->AddComponent<Text>();
    out.title->text = options.title;
    out.title->fontSize = 96;
    out.title->alignment = TextAlign::MiddleCenter;
    out.title->raycastTarget = false;
    if (!options.titleKey.empty()) out.title->node().AddComponent<Localize>(game, options.titleKey);
    menu->AddComponent<MenuBackground>(game, options, layers, out.title);
    menu->AddComponent<SelectOnInput>(game);
    out.mainMenu = menu;

    // The dimmer under the top panel, and the darkness over everything.
    Node* dimmer = FullScreen(canvasNode, "UIDarkness");
    dimmer->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    // While a panel is up over a still screen, the screen and the dimmer are one cached picture.
    dimmer->AddComponent<ComposedBackdrop>();
    Node* darkness = FullScreen(canvasNode, "Darkness");
    darkness->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    Node* roadText = FullScreen(darkness, "DarknessRandomEventText");
    auto* rt = roadText->AddComponent<Text>();
    rt->alignment = TextAlign::MiddleCenter;
    rt->fontSize = 64;
    rt->raycastTarget = false;

    GameCanvas& c = *out.canvas;
    c.MainMenuPanel = menu;
    c.UIDarkness = dimmer;
    c.Darkness = darkness;
    c.DarknessRandomEventText = roadText;
    // Over every panel and the darkness: a save is shown whatever screen or transition wrote it.
    c.SaveGameIcon = BuildSaveIndicator(game, root);
    return out;
}

Node* AddPanel(ShellScene& shell, const std::string& name) { return AddPanelUnder(*shell.panels, name); }

Node* AddPanelUnder(Node& parent, const std::string& name) {
    Node* panel = parent.AddChild(name);
    panel->Stretch();
    int overlays = 0;
    for (const auto& c : parent.children())
        if (c.get() != panel && (c->name == "UIDarkness" || c->name == "Darkness")) ++overlays;
    panel->SetSiblingIndex(static_cast<int>(parent.childCount()) - 1 - overlays);
    return panel;
}

}  // namespace qm
