/*
 * Builds the parts of a menu panel: the hidden panel itself, its box, labels, buttons, switches,
 * sliders and button prompts. The builders add nodes under a given parent and return the piece the
 * caller goes on to wire, such as the Toggle or the Slider. Buttons, switches and sliders get
 * their pictures through AddPackPicture and their words through AddLabel, which picks the
 * component that looks after the text.
 */
#include "game/shell/PanelWidgets.h"

#include "game/shell/ShellScene.h"

#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/PackPicture.h"

namespace qm {

void PackFont::Apply() {
    auto* text = node().GetComponent<Text>();
    const auto& fonts = _rich ? _game->RichTextFonts : _game->Fonts;
    int n = _game->storage.NodesData.FontNum;
    // A stored number outside the list, such as 2 with two fonts, leaves the present font in
    // place.
    if (text && n >= 0 && n < static_cast<int>(fonts.size()) && text->font != fonts[n]) text->font = fonts[n];
}

namespace panels {

Node* AddPanel(Node& parent, const std::string& name) {
    Node* panel = AddPanelUnder(parent, name);
    auto* catcher = panel->AddComponent<Image>();
    catcher->color = Color{0, 0, 0, 0};
    // Invisible, yet it takes the pointer, so clicks beside the box do not reach what lies behind
    // the panel.
    catcher->raycastTarget = true;
    panel->SetActive(false);
    return panel;
}

Node* AddBox(Node* panel, Vec2 size) {
    Node* box = panel->AddChild("Box");
    box->sizeDelta = size;
    auto* img = box->AddComponent<Image>();
    img->color = kBoxColor;
    img->raycastTarget = true;
    return box;
}

Text* AddLabel(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size, float fontSize,
               TextAlign align) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    auto* text = n->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = align;
    text->color = kTextColor;
    text->wrap = true;
    // Lets the pointer through to the button or row under the label.
    text->raycastTarget = false;
    // Without a key the caller writes the text itself, and only the font is looked after.
    if (!key.empty())
        n->AddComponent<Localize>(game, key);
    else
        n->AddComponent<PackFont>(game);
    return text;
}

Node* AddButton(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size, std::function<void()> click,
                Color color) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    AddPackPicture(game, n, "UI_Button", color, true, FoundTint::KeepFallback);
    n->AddComponent<Button>()->onClick.AddListener(std::move(click));
    // Leaves a margin of 12 at each side and 4 above and below: a 300 by 80 button has a 276 by 72
    // label.
    AddLabel(game, n, "Label", key, {0, 0}, size - Vec2{24, 8}, 32);
    return n;
}

Toggle* AddToggle(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size) {
    Node* row = parent->AddChild(name);
    row->sizeDelta = size;
    row->localPosition = pos;
    auto* bg = row->AddComponent<Image>();
    bg->color = Color{1, 1, 1, 0.06f};
    // In a row 800 wide the label spans -380 to 240 from the centre and the switch 260 to 380,
    // which leaves 20 between them and at both ends.
    AddLabel(game, row, "Label", key, {-70, 0}, {size.x - 180, size.y}, 30, TextAlign::MiddleLeft);
    Node* box = row->AddChild("Switch");
    box->sizeDelta = {120, 64};
    box->localPosition = {size.x / 2 - 80, 0};
    AddPackPicture(game, box, "UI_ToggleOff", Color::RGBA8(70, 56, 48), false, FoundTint::OwnColours);
    Node* mark = box->AddChild("On");
    mark->Stretch();
    auto* on = AddPackPicture(game, mark, "UI_ToggleOn", kAccentColor, false, FoundTint::OwnColours);
    auto* toggle = row->AddComponent<Toggle>();
    toggle->targetGraphic = bg;
    toggle->graphic = on;
    // Starts hidden, leaving the off picture beneath it in view.
    on->SetEnabled(false);
    return toggle;
}

Slider* AddSlider(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size) {
    Node* row = parent->AddChild(name + "Row");
    row->sizeDelta = size;
    row->localPosition = pos;
    AddLabel(game, row, "Label", key, {-size.x / 2 + 130, 0}, {240, size.y}, 30, TextAlign::MiddleLeft);
    // The track bears the plain name because it carries the Slider; the row around it gets the
    // suffix.
    Node* track = row->AddChild(name);
    track->sizeDelta = {size.x - 300, 40};
    track->localPosition = {140, 0};
    AddPackPicture(game, track, "UI_SliderTrack", Color::RGBA8(80, 64, 54), true, FoundTint::OwnColours);
    auto* slider = track->AddComponent<Slider>();
    Node* knob = track->AddChild("Handle");
    knob->sizeDelta = {56, 56};
    // Anchored to the track's left end at mid-height; at 56 against 40 it stands out 8 above and
    // below.
    knob->anchorMin = knob->anchorMax = {0, 0.5f};
    AddPackPicture(game, knob, "UI_SliderKnob", kAccentColor, false, FoundTint::OwnColours);
    slider->handleRect = knob;
    return slider;
}

void PromptSubmitOnFocus(GameCanvas& canvas, const std::vector<Node*>& controls, bool inside) {
    for (Node* c : controls) {
        // The prompt's left edge sits 14 beyond the control's right edge; with `inside`, its right
        // edge sits 16 within it. Only the selected control shows its prompt, so a long list stays
        // uncluttered.
        PromptPlace place{.anchor = {1, 0.5f}, .pivot = {0, 0.5f}, .offset = {14, 0}, .height = 48, .onlyWhenSelected = true};
        if (inside) place.pivot = {1, 0.5f}, place.offset = {-16, 0};
        AttachButtonPrompt(canvas, c, "Submit", place);
    }
}

void PromptBeside(GameCanvas& canvas, Node* control, const char* action, bool left) {
    // `left` mirrors anchor, pivot and offset together, so the gap of 14 is the same on either
    // side.
    PromptPlace place{
        .anchor = {left ? 0.f : 1.f, 0.5f}, .pivot = {left ? 1.f : 0.f, 0.5f}, .offset = {left ? -14.f : 14.f, 0}, .height = 48};
    AttachButtonPrompt(canvas, control, action, place);
}

}  // namespace panels
}  // namespace qm
