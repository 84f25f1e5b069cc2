#include "game/shell/MainScreenScript.h"

#include <algorithm>

#include "engine/Composition.h"
#include "game/Game.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PanelWidgets.h"
#include "game/shell/ShellScene.h"

namespace qm {

namespace {
constexpr float FON_CHANGE_TIME = 3;
}

MainScreenScript::~MainScreenScript() {
    if (GameCanvas* c = CanvasOf(*_game); c && c->screens.mainMenu == this) c->screens.mainMenu = ShellScreens::Default<MainMenuScreen>();
}

void MainScreenScript::Awake() {
    if (VersionText) VersionText->node().SetActive(true);
}

void MainScreenScript::Start() {
    _started = true;
    ChooseFon();
    ShowWebButtons();
}

void MainScreenScript::ShowWebButtons() {
    GameCanvas* canvas = CanvasOf(*_game);
    struct Web {
        Node* button;
        const std::string& address;
        const char* picture;
    };
    for (const Web& w : {Web{WebVk, VkAddress, "UI_IconCommunity"}, Web{WebTg, TelegramAddress, "UI_IconMessage"}}) {
        if (!w.button) continue;
        // A page the pack does not name has no button: it would open nothing.
        w.button->SetActive(!w.address.empty());
        Node* icon = w.button->Find("Icon");
        auto* img = icon ? icon->GetComponent<Image>() : nullptr;
        if (!img) continue;
        if (!img->sprite && canvas) img->sprite = canvas->GetSprite(w.picture);
        // The short name stays only for a pack without the picture.
        icon->SetActive(img->sprite != nullptr);
        if (Node* label = w.button->Find("Label")) label->SetActive(img->sprite == nullptr);
    }
}

void MainScreenScript::OnEnable() {
    auto& gm = _game->gm;
    if (LoadBtn) {
        bool any = false;
        if (gm.SavesCount > 1)
            for (int slot = 0; slot < gm.SavesCount && !any; ++slot) any = _game->storage.SaveExists(SaveKind::Game, slot);
        LoadBtn->SetActive(any);
    }
    if (GameCanvas* c = CanvasOf(*_game); c && ExitBtn) {
        // Without an exit, Cancel has nothing to focus: it does nothing on the menu.
        const bool canQuit = c->screens.platform->CanQuit();
        ExitBtn->SetActive(canQuit);
        if (auto* focus = node().GetComponent<SelectOnInput>()) focus->cancelButton = canQuit ? ExitBtn : nullptr;
    }
    gm.GameState = States::MainMenu;
    // The first showing comes before Start, which places the first background itself.
    if (_started) {
        ChooseFon();
        ShowWebButtons();
    }
    gm.MusicTracks.clear();
    gm.NewMusicTracks.clear();
    if (GameCanvas* c = CanvasOf(*_game); c && _started) c->NewMusicTrack(_mainMenuTrackNum, 1, false);
    if (changeEvery > 0) _timer = StartRoutine(ChangeFonTimer());
}

Color MainScreenScript::FonColor(int index) const {
    return index >= 0 && index < static_cast<int>(FonTextColor.size()) ? FonTextColor[index] : Color::White();
}

void MainScreenScript::SetLabelColor(Color c) {
    if (GameName) GameName->color = c;
    if (VersionText) VersionText->color = c;
}

void MainScreenScript::ChooseFon() {
    if (Fons.empty()) return;
    int i = _game->random.Range(0, static_cast<int>(Fons.size()));
    _currentfonNum = i;
    _firstFon = true;
    PlaceFon(i, BG1, BG1_Layer_2, BG1_Layer_1);
    auto opacity = [](Image* img, float a) {
        if (img)
            if (auto* g = img->node().GetComponent<CanvasGroup>()) g->alpha = a;
    };
    if (BG1) BG1->color = Color::White();
    opacity(BG1, 1);
    opacity(BG2, 0);
    SetLabelColor(FonColor(i));
}

void MainScreenScript::PlaceFon(int index, Image* main, Image* layer2, Image* layer1) {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas || index < 0 || index >= static_cast<int>(Fons.size())) return;
    std::string name = "Fon_" + std::to_string(Fons[index]);
    if (auto single = canvas->GetSprite(name)) {
        if (main) main->sprite = single;
        for (Image* l : {layer2, layer1})
            if (l) l->sprite = nullptr;
    } else {
        if (main) main->sprite = canvas->GetSprite(name + "_3");
        if (layer2) layer2->sprite = canvas->GetSprite(name + "_2");
        if (layer1) layer1->sprite = canvas->GetSprite(name + "_1");
    }
    if (main && main->sprite) main->color = Color::White();
    for (Image* l : {layer2, layer1})
        if (l) l->node().SetActive(l->sprite != nullptr);
}

void MainScreenScript::ShowSavingOff(SavingOffReason why) {
    struct Notice {
        const char* key;
        const char* fallback;
    };
    static constexpr Notice kNotices[] = {
        {"SAVES_OFF_IN_USE", "Saving is off: another copy of the game is using the save file."},
        {"SAVES_OFF_DAMAGED", "Saving is off: the save file is damaged. It was left as it is."},
        {"SAVES_OFF_NO_ACCESS", "Saving is off: the game is not allowed to write its save file."},
        {"SAVES_OFF_UNUSABLE", "Saving is off: the save file cannot be used. It was left as it is."},
    };
    const Notice& notice = kNotices[static_cast<int>(why)];
    if (!SavingOffNotice) {
        Node* n = node().AddChild("SavingOffNotice");
        n->anchorMin = {0, 0};
        n->anchorMax = {1, 0};
        n->pivot = {0.5f, 0};
        n->sizeDelta = {-120, 90};
        n->localPosition = {0, 40};
        SavingOffNotice = n->AddComponent<Text>();
        SavingOffNotice->fontSize = 30;
        SavingOffNotice->alignment = TextAlign::MiddleCenter;
        SavingOffNotice->color = Color::RGBA8(255, 214, 150);
        SavingOffNotice->raycastTarget = false;
        n->AddComponent<PackFont>(*_game);
    }
    Node& n = SavingOffNotice->node();
    // A pack without the text gets the engine's words rather than the error text of a missing key.
    SavingOffNotice->text = notice.fallback;
    bool known = containsLocalizationKey(_game->gm.LocalizeText, notice.key);
    auto* localize = n.GetComponent<Localize>();
    if (localize) localize->SetEnabled(known);
    if (known && localize) localize->SetLocalizationKey(notice.key);
    if (known && !localize) n.AddComponent<Localize>(*_game, notice.key);
    n.SetActive(true);
}

void MainScreenScript::ChangeFon() {
    if (_change) StopRoutine(_change);
    _change = StartRoutine(ChangeFonRoutine());
}

Routine MainScreenScript::ChangeFonTimer() {
    while (true) {
        co_await Seconds{changeEvery};
        ChangeFon();
    }
}

Routine MainScreenScript::ChangeFonRoutine() {
    if (Fons.empty()) co_return;
    int count = static_cast<int>(Fons.size());
    int j = _game->random.Range(0, count);
    while (count >= 2 && j == _currentfonNum) j = _game->random.Range(0, count);
    Color from = FonColor(count >= 2 ? _currentfonNum : j);
    _currentfonNum = j;
    Color to = FonColor(j);
    PlaceFon(j, BG2, BG2_Layer_2, BG2_Layer_1);
    auto* g1 = BG1 ? BG1->node().GetComponent<CanvasGroup>() : nullptr;
    auto* g2 = BG2 ? BG2->node().GetComponent<CanvasGroup>() : nullptr;
    if (g2) g2->alpha = 1;
    // The old background fades out over the time left; the label's colour moves by what is done.
    co_await Countdown(FON_CHANGE_TIME, [this, from, to, g1](float left) {
        float t = 1 - left;
        SetLabelColor(Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
        if (g1) g1->alpha = left;
    });
    PlaceFon(j, BG1, BG1_Layer_2, BG1_Layer_1);
    if (g1) g1->alpha = 1;
    if (g2) g2->alpha = 0;
    SetLabelColor(to);
    _firstFon = !_firstFon;
}

void MainScreenScript::ClickSound() {
    if (GameCanvas* c = CanvasOf(*_game)) c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void MainScreenScript::PlayButton() {
    ClickSound();
    // The opened-paths panel's first-open flag belongs here once that panel exists.
    auto& gm = _game->gm;
    gm.IsCheckpoint = false;
    gm.CheckpointEventNum = 0;
    _game->storage.SaveGameCreate(false);
    if (GameCanvas* c = CanvasOf(*_game)) c->LoadGameWithDarkness(-1);
}

void MainScreenScript::LoadButton() {
    _game->gm.SaveGameState = SaveStates::Load;
    ClickSound();
    if (GameCanvas* c = CanvasOf(*_game); c && c->SaveGamePanel) c->uiManager.OpenInterface(c->SaveGamePanel);
}

void MainScreenScript::SettingsButton() {
    ClickSound();
    if (GameCanvas* c = CanvasOf(*_game); c && c->SettingsPanel) c->uiManager.OpenInterface(c->SettingsPanel);
}

void MainScreenScript::CreditsButton() {
    ClickSound();
    GameCanvas* c = CanvasOf(*_game);
    if (!c || !c->CreditsPanel) return;  // without a credits screen the menu stays
    c->uiManager.CloseInterface(c->MainMenuPanel);
    c->uiManager.OpenInterface(c->CreditsPanel);
}

void MainScreenScript::ExitButton() {
    ClickSound();
    if (GameCanvas* c = CanvasOf(*_game)) c->screens.platform->Quit();
}

void MainScreenScript::ButtonVk() {
    if (_game->gm.GameState == States::MainMenu && openAddress && !VkAddress.empty()) openAddress(VkAddress);
}

void MainScreenScript::ButtonTg() {
    if (_game->gm.GameState == States::MainMenu && openAddress && !TelegramAddress.empty()) openAddress(TelegramAddress);
}

// [SECTION] Building the menu
namespace {

Image* FullImage(Node* parent, const std::string& name, bool group) {
    Node* n = parent->AddChild(name);
    n->Stretch();
    auto* img = n->AddComponent<Image>();
    img->raycastTarget = false;
    img->color = Color{0, 0, 0, 0};
    img->cover = true;  // any screen shape: cropped, never stretched
    // A set fades as one picture: its layers are composed once, and a change of background draws
    // two quads a frame instead of every layer of both sets.
    if (group) {
        n->AddComponent<CanvasGroup>();
        n->AddComponent<ComposedLayers>();
    }
    return img;
}

Node* MenuButton(Game& game, Node* parent, const std::string& name, const std::string& label, Vec2 pos, Vec2 size, std::function<void()> click) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    auto* img = n->AddComponent<Image>();
    img->color = Color::White();
    auto* button = n->AddComponent<Button>();
    button->onClick.AddListener(std::move(click));
    // The state shows in the button's own colour: rust under the pointer and on the focused
    // button (keyboard and pads), darker while pressed. The block's defaults only dim white.
    button->colors.normalColor = Color::RGBA8(60, 44, 36, 220);
    button->colors.highlightedColor = button->colors.selectedColor = Color::RGBA8(122, 59, 34, 240);
    button->colors.pressedColor = Color::RGBA8(40, 28, 22, 240);
    button->colors.disabledColor = Color::RGBA8(60, 44, 36, 110);
    Node* t = n->AddChild("Label");
    t->Stretch();
    auto* text = t->AddComponent<Text>();
    text->text = label;
    text->fontSize = 34;
    text->alignment = TextAlign::MiddleCenter;
    text->color = Color::White();
    text->raycastTarget = false;
    // Labels that are text keys follow the language; the web buttons keep their short names.
    if (label.rfind("MENU_", 0) == 0) t->AddComponent<Localize>(game, label);
    else t->AddComponent<PackFont>(game);
    return n;
}

}  // namespace

MainScreenScript* BuildMainMenu(Game& game, ShellScene& shell, const std::string& version) {
    Node* menu = shell.mainMenu;
    auto* m = menu->AddComponent<MainScreenScript>(game);
    // Two background sets under everything else of the panel: BG2 lies below BG1, and during a
    // change BG1 fades out to reveal it.
    Node* sets = menu->AddChild("Backgrounds");
    sets->Stretch();
    sets->SetAsFirstSibling();
    Node* set2 = sets->AddChild("BG2Set");
    set2->Stretch();
    Node* set1 = sets->AddChild("BG1Set");
    set1->Stretch();
    m->BG2 = FullImage(set2, "BG2", true);
    m->BG2_Layer_2 = FullImage(&m->BG2->node(), "BG2_Layer_2", false);
    m->BG2_Layer_1 = FullImage(&m->BG2->node(), "BG2_Layer_1", false);
    m->BG1 = FullImage(set1, "BG1", true);
    m->BG1_Layer_2 = FullImage(&m->BG1->node(), "BG1_Layer_2", false);
    m->BG1_Layer_1 = FullImage(&m->BG1->node(), "BG1_Layer_1", false);
    m->GameName = shell.title;

    Node* version_ = menu->AddChild("VersionText");
    version_->anchorMin = version_->anchorMax = {1, 1};
    version_->pivot = {1, 1};
    version_->sizeDelta = {400, 40};
    version_->localPosition = {-30, -20};
    m->VersionText = version_->AddComponent<Text>();
    m->VersionText->text = version;
    m->VersionText->fontSize = 26;
    m->VersionText->alignment = TextAlign::BottomRight;
    m->VersionText->raycastTarget = false;
    version_->AddComponent<PackFont>(game);

    Node* column = menu->AddChild("Buttons");
    column->sizeDelta = {420, 520};
    column->localPosition = {0, 170};
    // A column layout, so that a hidden load button leaves no gap.
    auto* columnLayout = column->AddComponent<VerticalLayoutGroup>();
    columnLayout->spacing = 14;
    columnLayout->childAlignment = TextAlign::TopCenter;
    Vec2 size{400, 72};
    float y = -172;
    auto add = [&](const std::string& name, const std::string& label, std::function<void()> click) {
        Node* b = MenuButton(game, column, name, label, {0, y}, size, std::move(click));
        y += 86;
        return b;
    };
    Node* play = add("PlayButton", "MENU_NEW_GAME", [m] { m->PlayButton(); });
    m->LoadBtn = add("LoadBtn", "MENU_LOAD", [m] { m->LoadButton(); });
    Node* settings = add("SettingsButton", "MENU_SETTINGS", [m] { m->SettingsButton(); });
    Node* credits = add("CreditsButton", "MENU_CREDITS", [m] { m->CreditsButton(); });
    m->ExitBtn = add("ExitBtn", "MENU_EXIT", [m] { m->ExitButton(); });
    Node* web = menu->AddChild("WebButtons");
    web->anchorMin = web->anchorMax = {0, 1};
    web->pivot = {0, 1};
    web->sizeDelta = {260, 90};
    web->localPosition = {30, -30};
    m->WebVk = MenuButton(game, web, "ButtonVk", "VK", {-60, 0}, {110, 80}, [m] { m->ButtonVk(); });
    m->WebTg = MenuButton(game, web, "ButtonTg", "TG", {60, 0}, {110, 80}, [m] { m->ButtonTg(); });
    for (Node* b : {m->WebVk, m->WebTg}) {
        Node* icon = b->AddChild("Icon");
        icon->sizeDelta = {64, 64};
        auto* img = icon->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        icon->SetActive(false);  // until the pack's picture is found
    }

    // Focus: new game by default, the column top to bottom, the web buttons in the corner below. Cancel only
    // moves the focus to exit, so that a stray Escape or B never quits.
    LinkColumn(game, {play, m->LoadBtn, settings, credits, m->ExitBtn});
    Node* vk = web->Find("ButtonVk");
    Node* tg = web->Find("ButtonTg");
    LinkRow(game, {vk, tg});
    for (Node* w : {vk, tg})
        if (w) w->GetComponent<UINavi>()->Up = m->ExitBtn;
    m->ExitBtn->GetComponent<UINavi>()->Down = vk;
    auto* focus = menu->GetComponent<SelectOnInput>();
    if (!focus) focus = menu->AddComponent<SelectOnInput>(game);
    focus->selectedObject = play;
    focus->cancelButton = m->ExitBtn;
    focus->cancelOnlyFocuses = true;
    // The focused button shows what presses it; the web buttons' row is too tight beside, so below.
    if (GameCanvas* c = shell.canvas) {
        for (Node* b : {play, m->LoadBtn, settings, credits, m->ExitBtn})
            AttachButtonPrompt(*c, b, "Submit",
                               {.anchor = {1, 0.5f}, .pivot = {0, 0.5f}, .offset = {14, 0}, .height = 52, .onlyWhenSelected = true});
        for (Node* w : {vk, tg})
            if (w)
                AttachButtonPrompt(*c, w, "Submit",
                                   {.anchor = {0.5f, 1}, .pivot = {0.5f, 0}, .offset = {0, 8}, .height = 48, .onlyWhenSelected = true});
    }

    if (GameCanvas* c = shell.canvas) c->screens.mainMenu = m;
    return m;
}

}  // namespace qm
