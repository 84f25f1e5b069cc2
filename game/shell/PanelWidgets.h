// The building blocks of the small dialog panels (pause menu, save slots, confirmation, data
// reset, settings): a panel node placed among the scene root's panels, a box, localized labels,
// text buttons, switches and sliders in the game's look, and PackFont, which keeps a label that is
// no text key in the profile's font.
//
// Every helper only builds nodes and components; the panel's own script wires what they do. All
// nodes belong to the scene; the returned pointers are borrowed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace qm {

struct Game;
class GameCanvas;

// A label that is no text key (a version, a slot caption, a resolution) takes the profile's font
// from the pack's list as the localized labels do, and follows a change of it.
class PackFont : public Component {
public:
    explicit PackFont(Game& game, bool richTextFonts = false) : _game(&game), _rich(richTextFonts) {}
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void FixedUpdate() override { Apply(); }
    void Apply();

private:
    Game* _game;
    bool _rich;
};

namespace panels {

inline const Color kBoxColor = Color::RGBA8(38, 30, 28, 255);
inline const Color kButtonColor = Color::RGBA8(92, 68, 52, 255);
inline const Color kAccentColor = Color::RGBA8(150, 104, 52, 255);
inline const Color kTextColor = Color::RGBA8(240, 226, 200, 255);

// A full-screen panel node under `parent` (the scene root's panel parent), hidden, placed below the
// dimmer and the darkness so that both still cover it. Its picture takes the pointer, so nothing
// under the panel is clicked through it.
Node* AddPanel(Node& parent, const std::string& name);
// A centred box of `size` on the panel.
Node* AddBox(Node* panel, Vec2 size);
// A label at `pos` (relative to the parent's centre). A `key` is localized; empty: plain text.
Text* AddLabel(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size, float fontSize,
               TextAlign align = TextAlign::MiddleCenter);
// A button with a localized label (`key`) or a plain one (when `key` is empty, `plain`).
Node* AddButton(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size, std::function<void()> click,
                Color color = kButtonColor);
// A switch: a row with a localized caption and a box that shows a mark while on.
Toggle* AddToggle(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size);
// A slider from 0 to 1 with a localized caption on its left.
Slider* AddSlider(Game& game, Node* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size);

// Button prompts of the dialogs: Submit beside whichever of `controls` has the focus, on its right
// (inside it, for a control as wide as its box); the action's prompt beside one control.
void PromptSubmitOnFocus(GameCanvas& canvas, const std::vector<Node*>& controls, bool inside = false);
void PromptBeside(GameCanvas& canvas, Node* control, const char* action, bool left);

}  // namespace panels
}  // namespace qm
