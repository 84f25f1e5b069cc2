// Button prompts: beside a control, a small picture of the key or pad button that works it (the
// next button shows Space, A or cross; the book button Q, X or square), in the family of the
// input the player uses now.
//
// A prompt is a child node of its control, so it follows the control wherever the layout puts it
// and hides with it. It holds one picture per family, each registered in the scene root's glyph
// list of that family (`GameCanvas::KeyboardButtons`, `GamepadButtons`, `GamepadPSButtons`,
// `GamepadGenericButtons`); the scene root shows exactly one list, or none, every frame
// (`GameCanvas::PromptFamilyShown`). The prompt itself only keeps its pictures sized and hides
// them while its control cannot be pressed, so a prompt never offers a shortcut that does nothing.
//
// Which picture: the action's first binding of the family, a key or pad button bound by name
// before a usage control (Cancel shows Start on a pad, where "any cancel control" would be B),
// named "Prompt_Key_" + key name, or "Prompt_Xbox_", "Prompt_PlayStation_", "Prompt_Gamepad_" +
// the button's place ("South", "LeftShoulder", ...). A pack gives its prompts by drawing those
// pictures; a family whose picture the pack lacks shows no prompt.
//
// Lifetimes: the prompt component lives on the prompt node, a child of the control; the scene
// root's lists hold plain pointers to the picture nodes, which live as long as the scene.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"

namespace qm {

struct Game;
class GameCanvas;
class InputAction;
class Image;
class CanvasGroup;
class Selectable;

// The families of prompts; None is mouse and touch play, which need no prompt.
enum class PromptFamily { None, Keyboard, Xbox, PlayStation, Generic };

// The picture that shows the action's control in a family ("Prompt_Key_Space",
// "Prompt_PlayStation_South", ...), or "" when the family has no binding for it.
std::string PromptSpriteName(const InputAction& action, PromptFamily family);

// Where a prompt sits on its control: `anchor` is a point of the control's rect (0..1 from its
// top-left) and `pivot` the point of the prompt put there, moved by `offset` (a prompt right of
// its control: anchor {1, 0.5}, pivot {0, 0.5}); `height` is the pictures' height, their width
// follows each picture's shape, growing away from the pivot. With `onlyWhenSelected` the prompt
// shows only while its control has the focus (a column of menu buttons all pressed by Submit
// shows one prompt); `onlyWhen`, when set, must hold too (a card's shortcut works on the hovered
// card only).
struct PromptPlace {
    Vec2 anchor{1, 0};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{};
    float height = 44;
    bool onlyWhenSelected = false;
    std::function<bool()> onlyWhen{};
};

class ButtonPrompt : public Component {
public:
    ButtonPrompt(Game& game, std::string action) : _game(&game), _action(std::move(action)) {}
    void Start() override;
    void LateUpdate() override;

    const std::string& action() const { return _action; }
    // The picture node of a family (nullptr for None).
    Node* Glyph(PromptFamily family) const;

private:
    friend Node* AttachButtonPrompt(GameCanvas&, Node*, std::string, PromptPlace);
    Game* _game;
    std::string _action;
    float _height = 44;
    bool _onlyWhenSelected = false;
    std::function<bool()> _onlyWhen;
    std::array<Node*, 4> _glyphs{};  // Keyboard, Xbox, PlayStation, Generic
    std::array<Image*, 4> _images{};
    CanvasGroup* _group = nullptr;
    const Selectable* _control = nullptr;  // the control's button, when it has one
};

// Gives `control` a prompt for the named action of the game's input set ("Submit", "Cancel",
// "BookButton", ...). Call while building the scene, before the scene root starts.
Node* AttachButtonPrompt(GameCanvas& canvas, Node* control, std::string action, PromptPlace place = {});

}  // namespace qm
