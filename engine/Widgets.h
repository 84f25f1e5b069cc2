// Interface widgets: Image, Text, RichText, Button, Toggle (with ToggleGroup), Slider, Dropdown,
// CanvasGroup, horizontal / vertical / grid layout groups and the CanvasScaler.
//
// Graphics draw in their node's rect. Selectables (Button, Toggle, Slider, Dropdown) tint their
// target graphic by state (normal, highlighted, pressed, selected, disabled), react to the event
// system's pointer and submit events, and are interactable only when their own flag and every
// enclosing CanvasGroup allow it. Selecting on hover or press is left to the game's navigation
// components, which decide when a focus highlight is shown.
//
// Handler lists (Signal) are safe while handlers add or remove handlers: a call works on a copy.
// Ownership: every widget is a component owned by its node; the Dropdown owns the option list
// nodes it creates under itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/TextLayout.h"

namespace qm {

class InputAction;

template <class... Args>
class Signal {
public:
    int AddListener(std::function<void(Args...)> f) {
        _list.push_back({_next, std::move(f)});
        return _next++;
    }
    void RemoveListener(int id) { std::erase_if(_list, [id](const auto& e) { return e.first == id; }); }
    void RemoveAllListeners() { _list.clear(); }
    void Invoke(Args... args) const {
        auto copy = _list;
        for (auto& e : copy)
            if (e.second) e.second(args...);
    }
    std::size_t size() const { return _list.size(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> _list;
    int _next = 1;
};

// [SECTION] Graphics
class Graphic : public Component {
public:
    Graphic() { _kind = GraphicKind; }
    Color color = Color::White();
    bool raycastTarget = true;
    virtual void Draw(Renderer& r, const Mat2D& m, float alpha) = 0;
    // Whether a point in the node's local space hits this graphic.
    virtual bool RaycastHit(Vec2 local) const { return node().LocalRect().Contains(local); }
};

class Image : public Graphic {
public:
    SpritePtr sprite;
    // How the picture meets the node's rect: stretched to it (neither flag), kept whole inside it
    // (`preserveAspect`), or scaled uniformly until it covers the rect, the overflow cropped
    // (`cover`: full-screen backgrounds, which must fill any screen shape and never distort).
    bool preserveAspect = false;
    bool cover = false;
    // Pixels less opaque than this do not take the pointer; 0 takes the whole rect.
    float alphaHitTestMinimumThreshold = 0;

    // Material parameters; "_OutlineEnabled" (1 or 0) draws an outline around the picture.
    void SetMaterialFloat(std::string_view name, float value);
    float GetMaterialFloat(std::string_view name) const;
    bool outlineEnabled() const { return _outline; }
    Color outlineColor = Color::RGBA8(255, 230, 140);

    void SetNativeSize();
    void Draw(Renderer& r, const Mat2D& m, float alpha) override;
    bool RaycastHit(Vec2 local) const override;
    // The rect actually covered by the picture (smaller than the node's when preserving aspect).
    RectF DrawRect() const;
    // The part of the picture drawn, 0..1 from its top-left corner (less than all of it when
    // covering a rect of another shape).
    RectF SourceRect() const;

private:
    bool _outline = false;
};

class TextGraphic : public Graphic {
public:
    std::string text;
    std::string font;  // font asset name; empty uses the default font
    float fontSize = 36;
    TextAlign alignment = TextAlign::TopLeft;
    bool wrap = true;
    float lineSpacing = 1;

    void Draw(Renderer& r, const Mat2D& m, float alpha) override;
    // The current layout (recomputed when text, font, size or rect changed).
    const TextLayoutResult& Layout();
    Vec2 PreferredSize();
    bool RaycastHit(Vec2 local) const override { return Graphic::RaycastHit(local); }

protected:
    explicit TextGraphic(bool rich) : _rich(rich) {}

private:
    bool _rich;
    TextLayoutResult _layout;
    std::string _lastText, _lastFont;
    float _lastSize = -1, _lastWidth = -1, _lastHeight = -1, _lastSpacing = -1;
    TextAlign _lastAlign = TextAlign::TopLeft;
    bool _lastWrap = true;
    Color _lastColor;
};

// Plain text: no markup.
class Text : public TextGraphic {
public:
    Text() : TextGraphic(false) {}
};

// Rich text: markup tags and inline sprites (see TextLayout.h).
class RichText : public TextGraphic {
public:
    RichText() : TextGraphic(true) {}
};

// [SECTION] Opacity groups
class CanvasGroup : public Component {
public:
    CanvasGroup() { _kind = GroupKind; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// [SECTION] Selectables
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::RGBA8(245, 245, 245);
    Color pressedColor = Color::RGBA8(200, 200, 200);
    Color selectedColor = Color::RGBA8(245, 245, 245);
    Color disabledColor = Color::RGBA8(200, 200, 200, 128);
};

class Selectable : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // tinted by state; defaults to the node's graphic
    ColorBlock colors;

    // Its own flag and every enclosing CanvasGroup's.
    bool IsInteractable() const;
    bool hovered() const { return _hovered; }
    bool pressed() const { return _pressed; }
    bool selected() const { return _selected; }
    Color CurrentTint() const;

    unsigned EventMask() const override { return PointerEnterExit | PointerDownUp | Selection; }
    void Awake() override;
    void OnPointerEnter(const PointerEvent&) override { _hovered = true; }
    void OnPointerExit(const PointerEvent&) override { _hovered = _pressed = false; }
    void OnPointerDown(const PointerEvent&) override { _pressed = IsInteractable(); }
    void OnPointerUp(const PointerEvent&) override { _pressed = false; }
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }
    void OnDisable() override { _hovered = _pressed = false; }

private:
    bool _hovered = false, _pressed = false, _selected = false;
};

class Button : public Selectable {
public:
    Signal<> onClick;
    unsigned EventMask() const override { return Selectable::EventMask() | PointerClick | SubmitEvent; }
    void OnPointerClick(const PointerEvent&) override { Press(); }
    void OnSubmit() override { Press(); }
    // Clicks the button when it is shown and interactable.
    void Press();
};

// Whether `node` is shown and holds a button that takes a press now.
bool Pressable(const Node* node);

class ToggleGroup;

class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;
    Graphic* graphic = nullptr;  // shown while on
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return _group; }

    unsigned EventMask() const override { return Selectable::EventMask() | PointerClick | SubmitEvent; }
    void OnPointerClick(const PointerEvent&) override { Flip(); }
    void OnSubmit() override { Flip(); }
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Flip();
    void Apply(bool on, bool notify);
    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return _toggles; }

private:
    friend class Toggle;
    void NotifyOn(Toggle* t);
    std::vector<Toggle*> _toggles;
};

class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;
    Node* fillRect = nullptr;    // stretched to the value from the left
    Node* handleRect = nullptr;  // moved to the value

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

    unsigned EventMask() const override { return Selectable::EventMask() | Drag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    void FromPointer(Vec2 canvasPoint);
    float Clamped(float v) const;
    float _value = 0;
};

// A drop-down list. A click or submit opens its list under it; a click on an entry, or submit on
// the highlighted one, picks it and closes the list. While the list is open, `navigateAction`
// (when set: the game's direction action) moves the highlight one entry per push, the mouse
// wheel scrolls, and the pointer over an entry highlights it. A list longer than
// `visibleItemCount` shows a window of that many entries that follows the highlight, with a bar
// that tells where the window is. Cancel (CancelList) closes the list and keeps the value.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    std::vector<OptionData> options;
    Signal<int> onValueChanged;
    Text* captionText = nullptr;  // also gives the entries' font
    float itemHeight = 60;
    int visibleItemCount = 8;
    InputAction* navigateAction = nullptr;
    Color listColor = Color::RGBA8(40, 40, 40, 230);
    Color itemColor = Color::RGBA8(60, 60, 60);
    Color highlightColor = Color::RGBA8(110, 90, 60);
    Color itemTextColor = Color::White();

    int value() const { return _value; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    void Show();
    void Hide();
    bool expanded() const { return _list != nullptr; }
    Node* list() const { return _list; }
    // While open: the highlighted entry, and the first entry of the shown window.
    int highlighted() const { return _highlight; }
    int firstShown() const { return _first; }
    // Moves the highlight by `delta` entries (clamped), scrolling the window to keep it shown.
    void MoveHighlight(int delta);
    // Scrolls the window by `rows` entries (clamped); the highlight stays where it is.
    void ScrollBy(int rows);
    // Picks the highlighted entry and closes the list.
    void SubmitHighlighted();
    // Closes the list without changing the value; false when it was not open.
    bool CancelList();

    unsigned EventMask() const override { return Selectable::EventMask() | PointerClick | SubmitEvent; }
    void OnPointerClick(const PointerEvent&) override;
    void OnSubmit() override;
    void OnDisable() override;
    void Update() override;

private:
    void LayoutItems();
    int _value = 0;
    int _highlight = 0;
    int _first = 0;
    bool _navigateHeld = false;
    Node* _list = nullptr;
    Node* _bar = nullptr;
    std::vector<Node*> _items;
};

// [SECTION] Layout
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAlign childAlignment = TextAlign::TopLeft;
    // Arranges the shown children now; also done every LateUpdate.
    virtual void Arrange() = 0;
    void LateUpdate() override { Arrange(); }

protected:
    std::vector<Node*> LayoutChildren() const;
    // Places a child's rect with its top-left corner at `topLeft` (parent-local, from the parent
    // rect's top-left), keeping its pivot.
    static void Place(Node& child, Vec2 topLeft, Vec2 size);
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    void Arrange() override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    void Arrange() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int constraintCount = 0;  // columns; 0 fits as many as the width allows
    void Arrange() override;
};

// Interface scaling: the canvas keeps the reference size along one axis and follows the screen's
// aspect along the other. matchWidthOrHeight 0 keeps the width, 1 the height (values between
// blend in log space).
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 1;
    float scaleFactor() const { return _scaleFactor; }
    // The canvas size for a screen size.
    Vec2 CanvasSizeFor(Vec2 screen) const;
    // Sets the scene's canvas size for its screen size.
    void Apply();
    void Awake() override { Apply(); }

private:
    float _scaleFactor = 1;
};

}  // namespace qm
