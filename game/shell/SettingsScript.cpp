/*
 * Runs the settings panel and builds it from the shared panel helpers. BuildSettingsScreen makes
 * the tabs and their pages, fills the script's widget pointers and connects the widgets to change
 * methods, which copy a widget's state into the profile or the game manager and apply it through
 * the canvas. OnEnable goes the other way and loads the widgets silently. A tab's listener shows
 * its page and calls SetOkButtonNavigate, which ties the confirm button to that page. Saving is
 * left to OkButton and WriteDisplay; StartDisplay reads the display values back and needs the
 * canvas and its platform to exist.
 */
#include "game/shell/SettingsScript.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/Scene.h"
#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PackPicture.h"
#include "game/shell/PanelWidgets.h"
#include "game/shell/ShellScene.h"

namespace qm {

namespace {
constexpr float kSliderStep = 0.1f;  // one push of a key or the stick on a slider
}

SettingsScript::~SettingsScript() {
    // Only a slot that still points to this script is given back to the default screen, so a newer
    // settings screen registered in its place is left alone. Without this the canvas would keep a
    // pointer to a destroyed script.
    if (GameCanvas* c = CanvasOf(*_game); c && c->screens.settings == this) c->screens.settings = ShellScreens::Default<SettingsScreen>();
}

// [SECTION] Lifecycle

void SettingsScript::StartDisplay() {
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    auto& gm = _game->gm;
    ShellPlatform& platform = *canvas->screens.platform;
    // The mode list has to be set first, because the stored size further down is looked up in it.
    SetResolutions(platform.DisplayModes());
    // The platform's present state is the starting value. A stored "FullScreen" replaces it below
    // only when ApplyStoredDisplay is set.
    gm.FullScreen = platform.IsFullScreen();
    if (canvas->prefs) {
        // The read holds the value the pointer points into: it must outlive the pointer.
        PrefsRead stored = canvas->prefs->Get("ShowcaseVideo");
        if (const int* on = stored.number()) gm.ShowcaseVideo = *on != 0;
    }
    // Comes after the stored value so that a kiosk overrides it for this run.
    if (Kiosk) gm.ShowcaseVideo = true;
    if (!ApplyStoredDisplay || !canvas->prefs) return;
    PrefsRead full = canvas->prefs->Get("FullScreen");
    if (const int* on = full.number()) {
        gm.FullScreen = *on != 0;
        platform.SetFullScreen(gm.FullScreen);
    }
    PrefsRead width = canvas->prefs->Get("ScreenWidth"), height = canvas->prefs->Get("ScreenHeight");
    const int* w = width.number();
    const int* h = height.number();
    // Both numbers must be present and above zero. If one is missing, the pair is ignored and the
    // window keeps its size.
    if (w && h && *w > 0 && *h > 0) {
        for (std::size_t i = 0; i < _resolutions.size(); ++i)
            if (_resolutions[i].width == *w && _resolutions[i].height == *h) _currentResolution = static_cast<int>(i);
        // In full screen a size found among the modes only moves the index; FullScreenChange
        // applies it when the game returns to a window.
        if (!gm.FullScreen) platform.SetWindowSize(*w, *h);
    }
}

void SettingsScript::SetResolutions(std::vector<DisplayMode> modes) {
    _resolutions = std::move(modes);
    // Index 0 is the fallback when the running size matches no mode. The index is thus valid
    // whenever the list is not empty, and the other methods rely on that: they check only for an
    // empty list before using it.
    _currentResolution = 0;
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    // The mode the game runs in now, when it is one of them.
    for (std::size_t i = 0; i < _resolutions.size(); ++i)
        if (_resolutions[i].width == _game->gm.ScreenWidth && _resolutions[i].height == _game->gm.ScreenHeight) {
            _currentResolution = static_cast<int>(i);
            break;
        }
    if (!_resolutions.empty()) ShowResolution();
}

void SettingsScript::OnEnable() {
    // Values are loaded without notifying, because the listeners would act on them:
    // FullScreenChange, for one, would set the window's mode and size again on every opening.
    const auto& profile = _game->storage.NodesData;
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(profile.MusicVolume);
    if (SoundSlider) SoundSlider->SetValueWithoutNotify(profile.SoundVolume);
    if (ShowResultToggle) ShowResultToggle->SetIsOnWithoutNotify(profile.ShowResults);
    if (WeatherEffectsToggle) WeatherEffectsToggle->SetIsOnWithoutNotify(profile.WeatherEffects);
    if (FonAnimationsToggle) FonAnimationsToggle->SetIsOnWithoutNotify(profile.FonAnimations);
    if (FullScreenToggle) FullScreenToggle->SetIsOnWithoutNotify(_game->gm.FullScreen);
    if (ShowcaseVideoToggle) ShowcaseVideoToggle->SetIsOnWithoutNotify(_game->gm.ShowcaseVideo);
    if (FontTypeText)
        if (auto* l = FontTypeText->node().GetComponent<Localize>()) l->SetLocalizationKey("FONT_TYPE_" + std::to_string(profile.FontNum));
    // Hidden on every opening, unless the game runs in administrator mode.
    if (AdminPanelToggle) {
        AdminPanelToggle->node().SetActive(AdminSwitchShown);
        AdminPanelToggle->SetIsOnWithoutNotify(_game->gm.AdminPanel);
    }
    // OnDisable puts this state back. The two must alternate: a second OnEnable without an
    // OnDisable between them would remember Menu as the state to return to.
    _oldGameState = _game->gm.GameState;
    _game->gm.GameState = States::Menu;
    _buttonPressed = false;
    StartRoutine(TabRoutine());
}

void SettingsScript::OnDisable() { _game->gm.GameState = _oldGameState; }

Routine SettingsScript::TabRoutine() {
    // Waits for the end of the frame, so choosing the tab and moving the focus come after the rest
    // of this frame's opening work.
    co_await EndOfFrame{};
    if (Tabs.empty()) co_return;
    // The screen opens on the first tab. If it is on already, only the confirm button's links and
    // the focus need renewing; otherwise switching it on gets there through the tab's listener,
    // which shows the page as well.
    if (Tabs[0]->isOn())
        SetOkButtonNavigate(0);
    else
        Tabs[0]->SetIsOn(true);
}

void SettingsScript::Update() {
    GameCanvas* canvas = CanvasOf(*_game);
    // Only while this screen has the input: the reset panel above it takes its own.
    if (!canvas || _game->gm.ControlBlocked || !canvas->uiManager.CheckIsHighInterface(&node())) return;
    Node* selected = _game->scene.events().currentSelectedGameObject();
    if (!selected) return;
    // One push gives one step. _buttonPressed stays set until x reads exactly 0, so a held stick
    // does not repeat, and swinging from right straight to left does nothing until the centre has
    // been read.
    const float x = canvas->GetUINavigationValue().x;
    bool right;
    if (x > 0 && !_buttonPressed)
        right = true;
    else if (x < 0 && !_buttonPressed)
        right = false;
    else {
        if (x == 0 && _buttonPressed) _buttonPressed = false;
        return;
    }
    _buttonPressed = true;
    // The value rows are recognized by the names BuildSettingsScreen gives them, so renaming one
    // there needs the same change here. The sliders are compared by node. With the focus elsewhere
    // the push is used up without effect.
    const std::string& name = selected->name;
    if (name == "FlagBG")
        LanguageChange(right);
    else if (name == "ResolutionBG")
        ResolutionChange(right);
    else if (name == "FontBG")
        FontChange(right);
    else if (MusicSlider && selected == &MusicSlider->node())
        StepSlider(MusicSlider, right);
    else if (SoundSlider && selected == &SoundSlider->node())
        StepSlider(SoundSlider, right);
}

// Rounds to the nearest tenth before stepping: 0.34 pushed right becomes 0.3 + 0.1 = 0.4, and
// pushed left 0.3 - 0.1 = 0.2.
void SettingsScript::StepSlider(Slider* slider, bool right) {
    // Whole tenths, so that ten pushes go from silence to full.
    float v = std::round(slider->value() / kSliderStep) * kSliderStep + (right ? kSliderStep : -kSliderStep);
    // The ends do not wrap: 1 pushed right gives 1.1 and is held at 1. SetValue is used rather
    // than the silent setter so that the slider's listener applies the new volume.
    slider->SetValue(std::clamp(v, 0.f, 1.f));
}

// [SECTION] Rows

void SettingsScript::LanguageChange(bool right) {
    auto& profile = _game->storage.NodesData;
    // The step starts from the language the profile holds, wherever it was set from (a profile
    // read at start, the command line).
    _game->lang.SetLanguage(profile.Language);
    _game->lang.SwitchButton(right, profile.Language);
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    // Every label follows within a step by itself; the scroll and the cards are texts built from
    // several keys and read again now.
    canvas->screens.game->UpdateTexts();
}

void SettingsScript::ResolutionChange(bool right) {
    if (_resolutions.empty()) return;
    // The steps wrap at both ends. With five modes last is 4: right from 4 goes to 0, and left
    // from 0 goes to 4.
    const int last = static_cast<int>(_resolutions.size()) - 1;
    if (right)
        _currentResolution = _currentResolution >= last ? 0 : _currentResolution + 1;
    else
        _currentResolution = _currentResolution <= 0 ? last : _currentResolution - 1;
    ShowResolution();
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    const DisplayMode& m = _resolutions[static_cast<std::size_t>(_currentResolution)];
    // The window takes the size; in full screen it is kept for when the window comes back.
    if (!_game->gm.FullScreen) canvas->screens.platform->SetWindowSize(m.width, m.height);
}

void SettingsScript::ShowResolution() {
    if (!ResolutionText || _resolutions.empty()) return;
    const DisplayMode& m = _resolutions[static_cast<std::size_t>(_currentResolution)];
    ResolutionText->text = fmt::format("{0}x{1}x{2}", m.width, m.height, m.refreshRate);
}

void SettingsScript::FontChange(bool right) {
    auto& profile = _game->storage.NodesData;
    const int count = static_cast<int>(_game->Fonts.size());
    // Steps first and wraps afterwards: with three fonts, right from 2 gives 3, which is past the
    // end and becomes 0, while left from 0 gives -1 and becomes 2.
    profile.FontNum += right ? 1 : -1;
    if (profile.FontNum > count - 1)
        profile.FontNum = 0;
    else if (profile.FontNum < 0)
        profile.FontNum = count - 1;
    // The row names the font through a text key made from its number, such as FONT_TYPE_2 for
    // number 2, so each font in the list needs a key of that form.
    if (FontTypeText)
        if (auto* l = FontTypeText->node().GetComponent<Localize>()) l->SetLocalizationKey("FONT_TYPE_" + std::to_string(profile.FontNum));
    // The resolution is plain text without a key, so its font is set here directly. The checks
    // keep the number from indexing an empty list.
    if (ResolutionText && count > 0 && profile.FontNum >= 0) ResolutionText->font = _game->Fonts[static_cast<std::size_t>(profile.FontNum)];
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->screens.game->UpdateTexts();
}

// [SECTION] Sliders and switches

void SettingsScript::MusicChange() {
    if (!MusicSlider) return;
    auto& profile = _game->storage.NodesData;
    // The profile keeps the slider's own value, and the track's volume is multiplied in for
    // playback only: 0.5 with a TrackVolume of 0.8 plays at 0.4. Storing the product would show a
    // lower slider on the next opening.
    profile.MusicVolume = MusicSlider->value();
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->SetMusicVolume(profile.MusicVolume * _game->gm.TrackVolume);
}

void SettingsScript::SoundChange() {
    if (!SoundSlider) return;
    // The canvas takes the slider's value as it is; the profile is written directly here only when
    // there is no canvas to hand it to.
    if (GameCanvas* canvas = CanvasOf(*_game))
        canvas->SetSoundVolume(SoundSlider->value());
    else
        _game->storage.NodesData.SoundVolume = SoundSlider->value();
}

void SettingsScript::FullScreenChange() {
    if (!FullScreenToggle) return;
    auto& gm = _game->gm;
    gm.FullScreen = FullScreenToggle->isOn();
    GameCanvas* canvas = CanvasOf(*_game);
    if (!canvas) return;
    // The mode is changed before the size, so that the size below goes to a window and not to a
    // full screen.
    canvas->screens.platform->SetFullScreen(gm.FullScreen);
    // Back in a window, it takes the size chosen for it.
    if (!gm.FullScreen && !_resolutions.empty()) {
        const DisplayMode& m = _resolutions[static_cast<std::size_t>(_currentResolution)];
        canvas->screens.platform->SetWindowSize(m.width, m.height);
    }
}

void SettingsScript::ShowResultsChange() {
    if (!ShowResultToggle) return;
    // The profile is changed before the game screen is told to refresh, so the refresh can already
    // see the new value. The two handlers below keep the same order.
    _game->storage.NodesData.ShowResults = ShowResultToggle->isOn();
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->screens.game->UpdateCardLooks();
}

void SettingsScript::WeatherEffectsChange() {
    if (!WeatherEffectsToggle) return;
    _game->storage.NodesData.WeatherEffects = WeatherEffectsToggle->isOn();
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->screens.game->SetFonEffect();
}

void SettingsScript::FonAnimationsChange() {
    if (!FonAnimationsToggle) return;
    _game->storage.NodesData.FonAnimations = FonAnimationsToggle->isOn();
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->screens.game->SetFonAnimation();
}

void SettingsScript::AdminPanelChange() {
    // This switch lives in the game manager and not in the profile, and neither OkButton nor
    // WriteDisplay stores it under a key of its own.
    if (AdminPanelToggle) _game->gm.AdminPanel = AdminPanelToggle->isOn();
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->AdminPanelChange();
}

// [SECTION] Tabs and buttons

void SettingsScript::ClickSound() {
    if (GameCanvas* c = CanvasOf(*_game)) c->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void SettingsScript::SetOkButtonNavigate(int tabNum) {
    ClickSound();
    // A negative number leaves the links and the focus as they are; only the click has sounded by
    // then.
    if (!OkBtn || tabNum < 0) return;
    if (auto* navi = OkBtn->GetComponent<UINavi>()) {
        // Up from the confirm button enters the open page at its last control, and Down goes round
        // to its first. Both lists are indexed by tab number, so for the sound tab, number 1, Up
        // leads to the sound slider and Down to the music slider.
        if (tabNum < static_cast<int>(TabsBottomObject.size())) navi->Up = TabsBottomObject[static_cast<std::size_t>(tabNum)];
        if (tabNum < static_cast<int>(TabsTopObject.size())) navi->Down = TabsTopObject[static_cast<std::size_t>(tabNum)];
    }
    // The fallback selection is moved along with the focus, so that both name the confirm button
    // after a change of tab.
    if (auto* focus = node().GetComponent<SelectOnInput>()) focus->selectedObject = OkBtn;
    Focus(*_game, OkBtn);
}

// Gives the index of the first tab that is on, or -1 when none is, which the two trigger methods
// take as nothing to step from.
int SettingsScript::OnTab() const {
    for (std::size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i]->isOn()) return static_cast<int>(i);
    return -1;
}

// Looks leftwards for the nearest tab that is off and visible, without wrapping: from tab 2 it
// tries 1, then 0, and from tab 0 it does nothing. Switching the tab on runs its listener, which
// does the rest.
void SettingsScript::GamepadLT() {
    const int on = OnTab();
    for (int i = on - 1; on >= 0 && i >= 0; --i)
        if (!Tabs[static_cast<std::size_t>(i)]->isOn() && Tabs[static_cast<std::size_t>(i)]->node().activeInHierarchy()) {
            Tabs[static_cast<std::size_t>(i)]->SetIsOn(true);
            return;
        }
}

void SettingsScript::GamepadRT() {
    const int on = OnTab();
    // The test of on matters here: with no tab on, i would start at -1 + 1 = 0 and the first tab
    // would be switched on.
    for (int i = on + 1; on >= 0 && i < static_cast<int>(Tabs.size()); ++i)
        if (!Tabs[static_cast<std::size_t>(i)]->isOn() && Tabs[static_cast<std::size_t>(i)]->node().activeInHierarchy()) {
            Tabs[static_cast<std::size_t>(i)]->SetIsOn(true);
            return;
        }
}

void SettingsScript::ResetDataButton() {
    ClickSound();
    // The panel is looked up at the moment of the click, so if the canvas has none, the button
    // only makes its sound.
    if (GameCanvas* c = CanvasOf(*_game); c && c->ResetDataPanel) c->uiManager.OpenInterface(c->ResetDataPanel);
}

void SettingsScript::WriteDisplay() {
    GameCanvas* canvas = CanvasOf(*_game);
    // The display values respect the same refusal of writes as the storage, although they go to a
    // different store.
    if (!canvas || !canvas->prefs || _game->storage.WritesRefused()) return;
    PrefsTransaction t;
    t.SetInt("FullScreen", _game->gm.FullScreen ? 1 : 0);
    // A kiosk's run-long switch is not the player's setting.
    if (!Kiosk) t.SetInt("ShowcaseVideo", _game->gm.ShowcaseVideo ? 1 : 0);
    // With no modes known, both size keys stay out of the transaction. In full screen the chosen
    // size is stored too, even though the window has not taken it yet.
    if (!_resolutions.empty()) {
        const DisplayMode& m = _resolutions[static_cast<std::size_t>(_currentResolution)];
        t.SetInt("ScreenWidth", m.width);
        t.SetInt("ScreenHeight", m.height);
    }
    // An empty text means success. A failure is only logged, so OkButton still closes the panel.
    std::string error = canvas->prefs->Commit(t);
    if (!error.empty()) _game->log.Error("The display settings were not saved: " + error);
}

void SettingsScript::OkButton(bool isClose) {
    // Saving comes before the test of isClose, so a call with false saves everything and leaves
    // the panel open without a click sound.
    _game->storage.SaveProfile();
    WriteDisplay();
    if (!isClose) return;
    ClickSound();
    if (GameCanvas* c = CanvasOf(*_game)) c->uiManager.CloseInterface(&node());
}

// [SECTION] Building the screen

namespace {

using namespace panels;

// A row whose value left and right change: caption, arrow, value, arrow. The row itself takes the
// focus (its name tells the screen which value it changes).
Text* ValueRow(Game& game, Node* page, const char* name, const char* captionKey, const std::string& valueKey, float y,
               std::function<void(bool)> change) {
    // Positions are counted from the row's centre. The caption covers -530 to -130, and the arrows
    // and the value share the right half.
    Node* row = page->AddChild(name);
    row->sizeDelta = {1100, 96};
    row->localPosition = {0, y};
    row->AddComponent<Image>()->color = Color{1, 1, 1, 0.06f};
    AddLabel(game, row, "Label", captionKey, {-330, 0}, {400, 90}, 30, TextAlign::MiddleLeft);
    auto arrow = [&](const char* arrowName, const char* picture, float x, bool right) {
        // The pack's arrows are dark: they sit on a light key so that they read on the dark box.
        Node* b = row->AddChild(arrowName);
        b->sizeDelta = {68, 68};
        b->localPosition = {x, 0};
        b->AddComponent<Image>()->color = Color::RGBA8(214, 190, 150);
        // The listener keeps its own copy of change, because the parameter is gone by the time the
        // arrow is pressed.
        b->AddComponent<Button>()->onClick.AddListener([change, right] { change(right); });
        Node* icon = b->AddChild("Icon");
        icon->sizeDelta = {56, 56};
        AddPackPicture(game, icon, picture, Color::RGBA8(40, 30, 26), false, FoundTint::OwnColours);
    };
    arrow("Left", "UI_ArrowLeft", 20, false);
    arrow("Right", "UI_ArrowRight", 480, true);
    // The value is centred at 250, midway between the arrows at 20 and 480. Its width of 380
    // covers 60 to 440 and so stays clear of both keys, which are 68 wide. An empty valueKey gives
    // a plain label that the caller fills itself.
    return AddLabel(game, row, "Value", valueKey, {250, 0}, {380, 90}, 30);
}

}  // namespace

// The reset panel has to be built before this call for the ordering below to work: taking over its
// sibling index pushes it one place later, and such an index means something only under the same
// parent.
SettingsScript* BuildSettingsScreen(Game& game, ShellScene& shell) {
    GameCanvas& canvas = *shell.canvas;
    Node* panel = AddPanel(*shell.panels, "SettingsPanel");
    // The reset panel opens over this one, so it must be drawn above it.
    if (canvas.ResetDataPanel && canvas.ResetDataPanel->parent() == panel->parent())
        panel->SetSiblingIndex(canvas.ResetDataPanel->GetSiblingIndex());
    auto* s = panel->AddComponent<SettingsScript>(game);
    Node* box = AddBox(panel, {1400, 940});
    AddLabel(game, box, "Title", "SETTINGS_TITLE", {0, -410}, {1200, 80}, 52);

    // Tabs: a row of switches, one on.
    Node* tabRow = box->AddChild("Tabs");
    tabRow->localPosition = {0, -320};
    auto* group = tabRow->AddComponent<ToggleGroup>();
    const char* tabKeys[] = {"SETTINGS_TAB_GAME", "SETTINGS_TAB_SOUND", "SETTINGS_TAB_SCREEN"};
    std::vector<Node*> tabNodes;
    for (int i = 0; i < 3; ++i) {
        Node* tab = tabRow->AddChild(std::string("Tab") + std::to_string(i));
        tab->sizeDelta = {380, 80};
        // The tabs stand at x = -400, 0 and 400; at 380 wide they leave gaps of 20.
        tab->localPosition = {-400.f + 400.f * static_cast<float>(i), 0};
        auto* img = tab->AddComponent<Image>();
        img->color = kButtonColor;
        Node* mark = tab->AddChild("On");
        mark->sizeDelta = {380, 8};
        // The mark hangs on the tab's bottom edge, since y grows downwards here, and is raised by
        // half its height of 8 to stay inside.
        mark->anchorMin = mark->anchorMax = {0.5f, 1};
        mark->localPosition = {0, -4};
        auto* markImg = mark->AddComponent<Image>();
        markImg->color = kAccentColor;
        markImg->raycastTarget = false;
        // The tabs start off and their pages hidden. TabRoutine switches the first one on when the
        // panel opens.
        markImg->SetEnabled(false);
        AddLabel(game, tab, "Label", tabKeys[i], {0, 0}, {360, 76}, 32);
        auto* toggle = tab->AddComponent<Toggle>();
        toggle->graphic = markImg;
        toggle->targetGraphic = img;
        toggle->SetGroup(group);
        s->Tabs.push_back(toggle);
        tabNodes.push_back(tab);
        Node* page = box->AddChild(std::string("Page") + std::to_string(i));
        page->localPosition = {0, 30};
        page->SetActive(false);
        s->TabPages.push_back(page);
        // The listener runs for off as well as on, so the tab that loses its turn hides its own
        // page, and only the new one moves the focus. The loop's i and page are captured by value
        // because they are gone when it runs.
        toggle->onValueChanged.AddListener([s, i, page](bool on) {
            page->SetActive(on);
            if (on) s->SetOkButtonNavigate(i);
        });
    }
    // Must come before the columns are linked at the end, where the UINavi of each tab is used
    // unchecked.
    LinkRow(game, tabNodes);

    // Game: language, font, marks of seen answers, author's tools, data reset.
    Node* gamePage = s->TabPages[0];
    // Rows are 96 high and mostly 110 apart, which leaves 14 between them; -220 is the top one.
    ValueRow(game, gamePage, "FlagBG", "SETTINGS_LANGUAGE", "SETTINGS_LANGUAGE_NAME", -220, [s](bool r) { s->LanguageChange(r); });
    s->FontTypeText = ValueRow(game, gamePage, "FontBG", "SETTINGS_FONT", "FONT_TYPE_0", -110, [s](bool r) { s->FontChange(r); });
    s->ShowResultToggle = AddToggle(game, gamePage, "ShowResultToggle", "SETTINGS_SHOW_RESULTS", {0, 0}, {1100, 96});
    Node* reset = AddButton(game, gamePage, "ResetDataButton", "SETTINGS_RESET", {0, 120}, {560, 88}, [s] { s->ResetDataButton(); });
    // Last, so that its absence (outside administrator mode) leaves no gap.
    s->AdminPanelToggle = AddToggle(game, gamePage, "AdminPanelToggle", "SETTINGS_ADMIN", {0, 240}, {1100, 96});
    // The order in this list is the order of navigation, and its first and last entries become the
    // page's ends for the tab and the confirm button. Find needs the same names as the rows above.
    std::vector<Node*> gameColumn{gamePage->Find("FlagBG"), gamePage->Find("FontBG"), &s->ShowResultToggle->node(), reset,
                                  &s->AdminPanelToggle->node()};

    // Sound: music and sound volumes.
    Node* soundPage = s->TabPages[1];
    s->MusicSlider = AddSlider(game, soundPage, "MusicSlider", "SETTINGS_MUSIC", {0, -160}, {1100, 96});
    s->SoundSlider = AddSlider(game, soundPage, "SoundSlider", "SETTINGS_SOUND", {0, -40}, {1100, 96});
    std::vector<Node*> soundColumn{&s->MusicSlider->node(), &s->SoundSlider->node()};

    // Screen: full screen, window size, weather, moving backgrounds.
    Node* screenPage = s->TabPages[2];
    s->FullScreenToggle = AddToggle(game, screenPage, "FullScreenToggle", "SETTINGS_FULLSCREEN", {0, -220}, {1100, 96});
    s->ResolutionText =
        ValueRow(game, screenPage, "ResolutionBG", "SETTINGS_RESOLUTION", "", -110, [s](bool r) { s->ResolutionChange(r); });
    // Shows the canvas's present size until SetResolutions has a mode to show, which then adds the
    // refresh rate. With an empty mode list this text stays.
    s->ResolutionText->text =
        fmt::format("{0}x{1}", static_cast<int>(canvas.currentResolution.x), static_cast<int>(canvas.currentResolution.y));
    s->WeatherEffectsToggle = AddToggle(game, screenPage, "WeatherEffectsToggle", "SETTINGS_WEATHER", {0, 0}, {1100, 96});
    s->FonAnimationsToggle = AddToggle(game, screenPage, "FonAnimationsToggle", "SETTINGS_ANIMATIONS", {0, 110}, {1100, 96});
    s->ShowcaseVideoToggle = AddToggle(game, screenPage, "ShowcaseVideoToggle", "SETTINGS_ATTRACT_VIDEO", {0, 220}, {1100, 96});
    std::vector<Node*> screenColumn{&s->FullScreenToggle->node(), screenPage->Find("ResolutionBG"), &s->WeatherEffectsToggle->node(),
                                    &s->FonAnimationsToggle->node(), &s->ShowcaseVideoToggle->node()};

    // The handlers ignore the argument and read the widget through the script's pointer, so those
    // pointers must be set before a listener can run.
    s->ShowResultToggle->onValueChanged.AddListener([s](bool) { s->ShowResultsChange(); });
    s->AdminPanelToggle->onValueChanged.AddListener([s](bool) { s->AdminPanelChange(); });
    s->FullScreenToggle->onValueChanged.AddListener([s](bool) { s->FullScreenChange(); });
    s->WeatherEffectsToggle->onValueChanged.AddListener([s](bool) { s->WeatherEffectsChange(); });
    s->FonAnimationsToggle->onValueChanged.AddListener([s](bool) { s->FonAnimationsChange(); });
    // This switch needs no more than the flag, which WriteDisplay later stores, so it has no
    // change method.
    s->ShowcaseVideoToggle->onValueChanged.AddListener([s, &game](bool on) { game.gm.ShowcaseVideo = on; });
    s->MusicSlider->onValueChanged.AddListener([s](float) { s->MusicChange(); });
    s->SoundSlider->onValueChanged.AddListener([s](float) { s->SoundChange(); });

    s->OkBtn = AddButton(
        game, box, "OkButton", "SETTINGS_OK", {0, 400}, {420, 88}, [s] { s->OkButton(true); }, kAccentColor);
    // SetOkButtonNavigate fills in this component's Up and Down for the open tab, and would leave
    // them unset if it were missing.
    s->OkBtn->AddComponent<UINavi>(game);

    // Each page is a column: up from its top to its tab, down from its bottom to the confirm button.
    for (int i = 0; i < 3; ++i) {
        std::vector<Node*>& column = i == 0 ? gameColumn : i == 1 ? soundColumn : screenColumn;
        LinkColumn(game, column);
        // Relies on LinkColumn having given each node of the column a UINavi, so the linking has
        // to come first.
        column.front()->GetComponent<UINavi>()->Up = tabNodes[static_cast<std::size_t>(i)];
        column.back()->GetComponent<UINavi>()->Down = s->OkBtn;
        tabNodes[static_cast<std::size_t>(i)]->GetComponent<UINavi>()->Down = column.front();
        // Filled in the same order as Tabs, so that one index serves the tab, its page and both
        // ends of its column.
        s->TabsTopObject.push_back(column.front());
        s->TabsBottomObject.push_back(column.back());
    }
    auto* focus = panel->AddComponent<SelectOnInput>(game);
    focus->selectedObject = s->OkBtn;
    // The triggers step between the tabs; Submit works the focused row's switch or button.
    PromptBeside(canvas, tabNodes.front(), "GamepadLT", true);
    PromptBeside(canvas, tabNodes.back(), "GamepadRT", false);
    // The value rows and sliders are in neither list, because left and right change them and not
    // Submit.
    PromptSubmitOnFocus(canvas, {s->OkBtn, reset});
    PromptSubmitOnFocus(canvas, {&s->ShowResultToggle->node(), &s->AdminPanelToggle->node(), &s->FullScreenToggle->node(),
                                 &s->WeatherEffectsToggle->node(), &s->FonAnimationsToggle->node(), &s->ShowcaseVideoToggle->node()});

    // From here on the rest of the game reaches the panel and its script through the canvas; the
    // script's destructor takes its own entry back.
    canvas.SettingsPanel = panel;
    canvas.screens.settings = s;
    return s;
}

}  // namespace qm
