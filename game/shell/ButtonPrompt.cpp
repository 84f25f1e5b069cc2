#include "game/shell/ButtonPrompt.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

constexpr PromptFamily kFamilies[] = {PromptFamily::Keyboard, PromptFamily::Xbox, PromptFamily::PlayStation, PromptFamily::Generic};

int Index(PromptFamily family) { return static_cast<int>(family) - 1; }

const char* PadPrefix(PromptFamily family) {
    switch (family) {
        case PromptFamily::Xbox:
            return "Prompt_Xbox_";
        case PromptFamily::PlayStation:
            return "Prompt_PlayStation_";
        default:
            return "Prompt_Gamepad_";
    }
}

std::string NameOf(const Control& c, PromptFamily family) {
    if (family == PromptFamily::Keyboard) {
        Key key = c.kind == ControlKind::Key ? static_cast<Key>(c.index) : UsageKey(c.kind);
        return key == Key::None ? "" : std::string("Prompt_Key_") + KeyName(key);
    }
    if (c.kind == ControlKind::GamepadDpad) return std::string(PadPrefix(family)) + "Dpad";
    std::optional<GamepadButton> b =
        c.kind == ControlKind::GamepadButton ? std::optional(static_cast<GamepadButton>(c.index)) : UsagePadButton(c.kind);
    return b ? std::string(PadPrefix(family)) + GamepadButtonName(*b) : "";
}

}  // namespace

std::string PromptSpriteName(const InputAction& action, PromptFamily family) {
    if (family == PromptFamily::None) return "";
    const char* group = family == PromptFamily::Keyboard ? "Keyboard&Mouse" : "Gamepad";
    // Controls bound by name first: they are what the binding table chose for this action, while a
    // usage stands for every device's generic confirm or back control.
    for (bool usages : {false, true})
        for (const InputBinding& b : action.bindings) {
            if (b.composite || !b.InGroup(group)) continue;
            for (const Control& c : b.controls) {
                const bool usage = c.kind == ControlKind::SubmitUsage || c.kind == ControlKind::CancelUsage;
                if (usage != usages) continue;
                if (std::string name = NameOf(c, family); !name.empty()) return name;
            }
        }
    return "";
}

Node* ButtonPrompt::Glyph(PromptFamily family) const { return family == PromptFamily::None ? nullptr : _glyphs[Index(family)]; }

void ButtonPrompt::Start() {
    // Looked up once: LateUpdate runs every frame for every prompt of the scene.
    _group = node().GetComponent<CanvasGroup>();
    _control = node().parent() ? node().parent()->GetComponent<Selectable>() : nullptr;
    GameCanvas* canvas = CanvasOf(*_game);
    InputAction* action = canvas ? canvas->GetNewInput().FindAction(_action) : nullptr;
    for (PromptFamily f : kFamilies) {
        Image* img = _images[Index(f)];
        SpritePtr sprite = action ? canvas->GetSprite(PromptSpriteName(*action, f)) : nullptr;
        img->sprite = sprite;
        // A family the pack draws no picture for shows nothing rather than an empty box.
        img->color = sprite ? Color::White() : Color{0, 0, 0, 0};
        if (sprite && sprite->height > 0)
            _glyphs[Index(f)]->sizeDelta = {_height * static_cast<float>(sprite->width) / static_cast<float>(sprite->height), _height};
    }
}

void ButtonPrompt::LateUpdate() {
    // A control that cannot be pressed now (the map button outside a map's reach) takes no shortcut
    // either, so its prompt would promise nothing.
    bool shown = !_control || (_control->enabled() && _control->IsInteractable());
    if (_onlyWhenSelected) shown = shown && scene().events().currentSelectedGameObject() == node().parent();
    if (_onlyWhen) shown = shown && _onlyWhen();
    // A panel above the control's own takes the input, so the control's shortcut is not there to
    // press (the game screen's prompts under the pause menu, the map's under its pop-up).
    if (shown) {
        GameCanvas* canvas = CanvasOf(*_game);
        const Node* top = canvas ? canvas->uiManager.top() : nullptr;
        if (top && !node().IsChildOf(top))
            for (const Node* panel : canvas->uiManager._allInterfaces())
                if (panel != top && node().IsChildOf(panel)) shown = false;
    }
    if (_group) _group->alpha = shown ? 1.f : 0.f;
}

Node* AttachButtonPrompt(GameCanvas& canvas, Node* control, std::string action, PromptPlace place) {
    Node* n = control->AddChild("Prompt");
    n->anchorMin = n->anchorMax = place.anchor;
    n->pivot = place.pivot;
    n->sizeDelta = {place.height, place.height};
    n->localPosition = place.offset;
    auto* group = n->AddComponent<CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* prompt = n->AddComponent<ButtonPrompt>(canvas.game(), std::move(action));
    prompt->_height = place.height;
    prompt->_onlyWhenSelected = place.onlyWhenSelected;
    prompt->_onlyWhen = std::move(place.onlyWhen);
    for (PromptFamily f : kFamilies) {
        static constexpr const char* kNames[] = {"Keyboard", "Xbox", "PlayStation", "Gamepad"};
        Node* glyph = n->AddChild(kNames[Index(f)]);
        glyph->sizeDelta = {place.height, place.height};
        glyph->anchorMin = glyph->anchorMax = glyph->pivot = place.pivot;
        auto* img = glyph->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        img->color = Color{0, 0, 0, 0};  // until its picture is found
        prompt->_glyphs[Index(f)] = glyph;
        prompt->_images[Index(f)] = img;
        canvas.AddPromptGlyph(f, glyph);
    }
    return n;
}

}  // namespace qm
