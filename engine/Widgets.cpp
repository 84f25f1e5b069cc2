/*
 * Implements the interface widgets, from pictures and text through pressable controls to the
 * groups that place child nodes. Graphics draw in node-local space, and text goes through a cached
 * layout that is redone when one of its inputs differs. Pointer and submit events change a
 * control's stored state; the value setters clamp or filter first, store next and notify listeners
 * last. An open drop-down reads its input in Update, while sliders and layout groups write node
 * rects in LateUpdate. Rects have their origin at the top left, with y growing downward.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace qm {

// [SECTION] Image
void Image::SetMaterialFloat(std::string_view name, float value) {
    // Other names are ignored, and any nonzero value counts as on.
    if (name == "_OutlineEnabled") _outline = value != 0;
}

float Image::GetMaterialFloat(std::string_view name) const { return name == "_OutlineEnabled" && _outline ? 1.f : 0.f; }

void Image::SetNativeSize() {
    if (sprite) node().SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

// The node's rect comes back unchanged for `cover`, which crops through SourceRect instead, and
// for a missing or empty sprite or rect, which would make the ratios below divide by zero. A
// 200x100 sprite in a 400x400 rect has aspect 2 against 1, so it becomes 400x200, placed 100 down.
RectF Image::DrawRect() const {
    RectF r = node().LocalRect();
    if (cover || !preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.w <= 0 || r.h <= 0) return r;
    float sa = static_cast<float>(sprite->width) / sprite->height;
    if (r.w / r.h > sa) {
        float w = r.h * sa;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / sa;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

// The counterpart of DrawRect for `cover`: the drawn rect stays whole and the source shrinks. A
// 200x100 sprite covering a square rect has sa 2 and ra 1, so it shows the middle half of its
// width, from 0.25 to 0.75.
RectF Image::SourceRect() const {
    RectF r = node().LocalRect();
    if (!cover || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.w <= 0 || r.h <= 0) return WholePicture;
    float sa = static_cast<float>(sprite->width) / static_cast<float>(sprite->height), ra = r.w / r.h;
    // The picture keeps its middle: a wider one loses its sides, a taller one its top and bottom.
    if (sa > ra) {
        float w = ra / sa;
        return {(1 - w) / 2, 0, w, 1};
    }
    float h = sa / ra;
    return {0, (1 - h) / 2, 1, h};
}

void Image::Draw(Renderer& r, const Mat2D& m, float alpha) {
    RectF rect = DrawRect();
    Color tint = color;
    // The state tint multiplies the image's own colour, and only when a Selectable on this same
    // node has this image as its target.
    if (auto* s = node().GetComponent<Selectable>(); s && s->targetGraphic == this) tint = tint * s->CurrentTint();
    tint.a *= alpha;
    if (tint.a > 0) r.DrawSprite(sprite.get(), rect, m, tint, SourceRect());
    // The outline has its own colour and ignores the tint, so it still shows around a picture
    // whose tint is fully transparent.
    if (_outline) r.DrawOutline(rect, m, outlineColor.WithAlpha(outlineColor.a * alpha), 4);
}

bool Image::RaycastHit(Vec2 local) const {
    RectF r = node().LocalRect();
    if (!r.Contains(local)) return false;
    // Without a threshold the node's whole rect takes the pointer, including any bars left beside
    // a picture that keeps its aspect.
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    RectF d = DrawRect(), s = SourceRect();
    if (!d.Contains(local) || d.w <= 0 || d.h <= 0) return false;
    // The point goes from node space to a 0..1 position in the drawn rect, then into the source
    // part, so a cropped picture is tested at the pixel shown there. With a source x of 0.25 and
    // width of 0.5, a point halfway across samples 0.5.
    return sprite->AlphaAt(s.x + s.w * (local.x - d.x) / d.w, s.y + s.h * (local.y - d.y) / d.h) >= alphaHitTestMinimumThreshold;
}

// [SECTION] Text
namespace {
// Callback for LayoutText; `ctx` must be the Scene that TextGraphic::Layout passes. An unresolved
// sprite, or one without height, counts as square.
float SpriteAspect(void* ctx, std::string_view name) {
    auto* scene = static_cast<Scene*>(ctx);
    if (!scene->inlineSprites) return 1;
    auto s = scene->inlineSprites(name);
    return (s && s->height > 0) ? static_cast<float>(s->width) / s->height : 1.f;
}
}  // namespace

// Compares each layout input with the copy kept from the last run. An input added to
// TextLayoutInput needs its own comparison and copy here, or changing it would leave the old
// layout in place. Colour is among them because the laid runs carry it; the inherited alpha is
// not, as Draw applies it. The returned reference is to a member that the next relayout
// overwrites.
const TextLayoutResult& TextGraphic::Layout() {
    Vec2 size = node().Size();
    if (text != _lastText || font != _lastFont || fontSize != _lastSize || size.x != _lastWidth || size.y != _lastHeight ||
        alignment != _lastAlign || wrap != _lastWrap || lineSpacing != _lastSpacing || !(color == _lastColor)) {
        TextLayoutInput in;
        in.text = text;
        in.font = font;
        in.fontSize = fontSize;
        in.richText = _rich;
        in.wrap = wrap;
        in.width = size.x;
        in.height = size.y;
        in.align = alignment;
        in.lineSpacing = lineSpacing;
        in.color = color;
        _layout = LayoutText(in, *scene().textMeasure, _rich ? &SpriteAspect : nullptr, &scene());
        _lastText = text;
        _lastFont = font;
        _lastSize = fontSize;
        _lastWidth = size.x;
        _lastHeight = size.y;
        _lastAlign = alignment;
        _lastWrap = wrap;
        _lastSpacing = lineSpacing;
        _lastColor = color;
    }
    return _layout;
}

// The extent is measured at the node's current size, so with `wrap` on it depends on the width the
// node has now.
Vec2 TextGraphic::PreferredSize() { return Layout().size; }

void TextGraphic::Draw(Renderer& r, const Mat2D& m, float alpha) {
    if (text.empty()) return;
    const auto& lay = Layout();
    RectF box = node().LocalRect();
    // Runs and sprites are laid out from the box's top-left corner, while the node's local origin
    // may lie elsewhere in the box, so the matrix is shifted by the corner.
    Mat2D at = m * Mat2D::Translate({box.x, box.y});
    for (auto& run : lay.runs) {
        Color c = run.color;
        c.a *= alpha;
        r.DrawText({font, run.size, run.text, run.origin, c}, at);
    }
    // Inline sprites keep their own colours and take only the opacity of the text.
    if (!lay.sprites.empty() && scene().inlineSprites)
        for (auto& s : lay.sprites)
            if (auto sp = scene().inlineSprites(s.name)) r.DrawSprite(sp.get(), s.rect, at, Color::White().WithAlpha(alpha * color.a));
}

// [SECTION] Selectables
bool Pressable(const Node* node) {
    if (!node || !node->activeInHierarchy()) return false;
    auto* b = node->GetComponent<Button>();
    return b && b->IsInteractable();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the node itself, so a CanvasGroup beside the control counts too. A
    // disabled group blocks nothing.
    for (const Node* n = &node(); n; n = n->parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void Selectable::Awake() {
    // A target assigned before Awake is kept.
    if (!targetGraphic) targetGraphic = node().GetComponent<Graphic>();
}

// The order of the tests is the priority: disabled beats pressed, pressed beats highlighted, and
// selected shows only when none of these holds.
Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return colors.disabledColor;
    if (_pressed) return colors.pressedColor;
    if (_hovered) return colors.highlightedColor;
    if (_selected) return colors.selectedColor;
    return colors.normalColor;
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::Flip() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

// Both setters end here. The state, the graphic and the rest of the group are settled before this
// toggle's listeners run, so they see the final arrangement. `notify` silences this toggle alone:
// the others that NotifyOn switches off still report it.
void Toggle::Apply(bool on, bool notify) {
    // The last toggle of a group that allows no switching off stays on.
    if (!on && _isOn && _group && !_group->allowSwitchOff && _group->isActiveAndEnabled()) {
        // With A on and B off, switching A off is refused; B has to be switched on, which turns A
        // off through NotifyOn. A group that is inactive or disabled does not hold its last
        // toggle.
        bool otherOn = std::any_of(_group->_toggles.begin(), _group->_toggles.end(), [this](Toggle* t) { return t != this && t->_isOn; });
        if (!otherOn) return;
    }
    if (_isOn == on) return;
    _isOn = on;
    if (graphic) graphic->SetEnabled(on);
    if (on && _group) _group->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

// Leaving the old group comes first, so joining the same group again does not list the toggle
// twice. A toggle that joins while on wins, and the group's others go off.
void Toggle::SetGroup(ToggleGroup* g) {
    if (_group) std::erase(_group->_toggles, this);
    _group = g;
    if (g) {
        g->_toggles.push_back(this);
        if (_isOn) g->NotifyOn(this);
    }
}

// Leaving the group keeps it from holding a pointer to a destroyed toggle.
void Toggle::OnDestroy() { SetGroup(nullptr); }

void ToggleGroup::NotifyOn(Toggle* on) {
    // Works on a copy because a listener called in the loop may join or leave the group, which
    // would invalidate iteration over `_toggles`.
    for (Toggle* t : std::vector<Toggle*>(_toggles))
        if (t != on && t->_isOn) {
            t->_isOn = false;
            if (t->graphic) t->graphic->SetEnabled(false);
            t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> v;
    for (Toggle* t : _toggles)
        if (t->isOn()) v.push_back(t);
    return v;
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = allowSwitchOff;
    // Without this, Apply would refuse to switch off the last toggle that is on. Listeners called
    // during the loop see the raised flag; the old value comes back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(_toggles)) t->SetIsOn(false);
    allowSwitchOff = old;
}

float Slider::Clamped(float v) const {
    // Ordering the bounds lets a slider run backwards, with minValue above maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamped(v);
    // The comparison follows clamping and rounding, so a whole-number slider at 3 that is set to
    // 3.4 reports nothing.
    if (v == _value) return;
    _value = v;
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) { _value = Clamped(v); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::FromPointer(Vec2 p) {
    if (!IsInteractable()) return;
    // The inverse world matrix brings the pointer into the node's own space. With a rect from x =
    // -100 and 200 wide, a local x of 50 gives 0.75.
    Vec2 local = node().WorldMatrix().Inverse().Apply(p);
    RectF r = node().LocalRect();
    if (r.w <= 0) return;
    SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // The base handler records the pressed state for the tint; then the value jumps to the pointer
    // at once, before any drag.
    Selectable::OnPointerDown(e);
    FromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { FromPointer(e.position); }

// Rewriting the rects on each call also picks up silent value changes and edits to minValue or
// maxValue, with no event needed. At 0.25 the fill spans the left quarter of its parent through
// its anchors alone, and the handle sits at that point.
void Slider::LateUpdate() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {t, 1};
        fillRect->pivot = {0, 0.5f};
        fillRect->sizeDelta = {};
        fillRect->localPosition = {};
    }
    if (handleRect) {
        handleRect->anchorMin = handleRect->anchorMax = {t, 0.5f};
        handleRect->localPosition = {};
    }
}

void Dropdown::SetValue(int v) {
    if (options.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == _value) return;
    _value = v;
    RefreshShownValue();
    onValueChanged.Invoke(v);
}

void Dropdown::SetValueWithoutNotify(int v) {
    _value = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

// Nothing calls this when `options` is edited directly, so the caption needs a call afterwards. An
// index outside the list clears the caption.
void Dropdown::RefreshShownValue() {
    if (captionText) captionText->text = (_value >= 0 && _value < static_cast<int>(options.size())) ? options[_value].text : std::string{};
}

void Dropdown::Show() {
    if (_list || !IsInteractable()) return;
    _list = node().AddChild("Dropdown List");
    const int count = static_cast<int>(options.size());
    // At least one row, so an empty list still opens with a visible height.
    const int shown = std::max(1, std::min(count, std::max(1, visibleItemCount)));
    Vec2 size = node().Size();
    // The list's top centre is pinned to the bottom centre of the control, so it hangs below it.
    _list->anchorMin = _list->anchorMax = {0.5f, 1};
    _list->pivot = {0.5f, 0};
    _list->sizeDelta = {size.x, itemHeight * shown};
    auto* bg = _list->AddComponent<Image>();
    bg->color = listColor;
    _items.clear();
    const bool scrolls = count > shown;
    // When there is a bar, the entries are narrowed by its width so that it does not cover them.
    const float barWidth = scrolls ? 12.f : 0.f;
    for (int i = 0; i < count; ++i) {
        Node* item = _list->AddChild("Item " + std::to_string(i));
        item->anchorMin = item->anchorMax = {0, 0};
        item->pivot = {0, 0};
        item->sizeDelta = {size.x - barWidth, itemHeight};
        auto* img = item->AddComponent<Image>();
        img->color = itemColor;
        auto* label = item->AddChild("Item Label")->AddComponent<Text>();
        label->node().Stretch();
        label->node().sizeDelta = {-24, 0};
        label->text = options[static_cast<std::size_t>(i)].text;
        label->fontSize = captionText ? captionText->fontSize : itemHeight * 0.6f;
        if (captionText) label->font = captionText->font;
        label->color = itemTextColor;
        label->alignment = TextAlign::MiddleLeft;
        // The label leaves the pointer to the row behind it, which holds the button.
        label->raycastTarget = false;
        auto* b = item->AddComponent<Button>();
        b->onClick.AddListener([this, i] {
            // Here the value listeners run while the list is still open; SubmitHighlighted closes
            // it first.
            SetValue(i);
            Hide();
        });
        _items.push_back(item);
    }
    if (scrolls) {
        _bar = _list->AddChild("Scrollbar");
        _bar->anchorMin = _bar->anchorMax = {1, 0};
        _bar->pivot = {1, 0};
        auto* img = _bar->AddComponent<Image>();
        img->color = highlightColor;
        img->raycastTarget = false;
    }
    _highlight = std::clamp(_value, 0, std::max(0, count - 1));
    _first = 0;
    // The chosen entry shows where the window opens, a few entries down when it can.
    _first = std::clamp(_highlight - shown / 2, 0, std::max(0, count - shown));
    // A direction already held when the list opens counts as used, so it does not move the
    // highlight until it is released and pushed again.
    _navigateHeld = navigateAction && navigateAction->ReadVector2() != Vec2{};
    LayoutItems();
}

// Brings the item nodes in line with `_first` and `_highlight`, so each change to either is
// followed by a call. Entries outside the window are deactivated, which is what crops the list.
void Dropdown::LayoutItems() {
    if (!_list) return;
    const int count = static_cast<int>(_items.size());
    const int shown = std::max(1, std::min(count, std::max(1, visibleItemCount)));
    for (int i = 0; i < count; ++i) {
        Node* item = _items[static_cast<std::size_t>(i)];
        bool inWindow = i >= _first && i < _first + shown;
        item->SetActive(inWindow);
        item->localPosition = {0, itemHeight * static_cast<float>(i - _first)};
        if (auto* img = item->GetComponent<Image>()) img->color = i == _highlight ? highlightColor : itemColor;
    }
    if (_bar && count > 0) {
        // The bar's length and offset are the window's share of the list. With rows of 60, 8 of 20
        // shown and `_first` 6, the track is 480, the bar 192 long and 144 down.
        const float h = itemHeight * shown;
        _bar->sizeDelta = {12, h * shown / count};
        _bar->localPosition = {0, h * _first / count};
    }
}

void Dropdown::MoveHighlight(int delta) {
    if (!_list || _items.empty()) return;
    const int count = static_cast<int>(_items.size());
    const int shown = std::max(1, std::min(count, std::max(1, visibleItemCount)));
    _highlight = std::clamp(_highlight + delta, 0, count - 1);
    // The window moves only as far as needed. With 8 rows from entry 0, going from 7 to 8 sets
    // `_first` to 8 - 8 + 1 = 1.
    if (_highlight < _first) _first = _highlight;
    if (_highlight >= _first + shown) _first = _highlight - shown + 1;
    LayoutItems();
}

void Dropdown::ScrollBy(int rows) {
    if (!_list || _items.empty()) return;
    const int count = static_cast<int>(_items.size());
    const int shown = std::max(1, std::min(count, std::max(1, visibleItemCount)));
    _first = std::clamp(_first + rows, 0, std::max(0, count - shown));
    LayoutItems();
}

void Dropdown::SubmitHighlighted() {
    if (!_list) return;
    // The list is closed before the value is set, so listeners find it closed and may open it
    // again.
    int pick = _highlight;
    Hide();
    SetValue(pick);
}

bool Dropdown::CancelList() {
    if (!_list) return false;
    Hide();
    return true;
}

void Dropdown::Hide() {
    if (!_list) return;
    // The entries and the bar are children of the list node, so the pointers to them are dropped
    // along with it.
    _list->Destroy();
    _list = nullptr;
    _bar = nullptr;
    _items.clear();
}

void Dropdown::Update() {
    if (!_list) return;
    // The pointer over an entry highlights it, so the keys go on from where the mouse is.
    for (int i = 0; i < static_cast<int>(_items.size()); ++i)
        if (auto* b = _items[static_cast<std::size_t>(i)]->GetComponent<Button>(); b && b->hovered() && i != _highlight) {
            _highlight = i;
            LayoutItems();
            break;
        }
    InputDevices& dev = scene().input().devices;
    if (dev.mouse.scroll.y != 0) {
        // The wheel counts only over the list, and moves one row per update however large the
        // scroll is.
        Vec2 local = _list->WorldMatrix().Inverse().Apply(dev.mouse.position);
        if (_list->LocalRect().Contains(local)) ScrollBy(dev.mouse.scroll.y > 0 ? -1 : 1);
    }
    if (!navigateAction) return;
    Vec2 v = navigateAction->ReadVector2();
    // Only the vertical part counts: a purely sideways direction is the same as letting go and
    // allows the next push.
    if (v.y == 0) {
        _navigateHeld = false;
        return;
    }
    if (_navigateHeld) return;
    _navigateHeld = true;
    MoveHighlight(v.y > 0 ? -1 : 1);  // up the screen is back through the list
}

void Dropdown::OnPointerClick(const PointerEvent& e) {
    if (!IsInteractable()) return;
    // A click inside the open list belongs to its item buttons.
    if (_list && e.target && (e.target == _list || e.target->IsChildOf(_list))) return;
    if (_list) Hide();
    else Show();
}

void Dropdown::OnSubmit() {
    if (_list)
        SubmitHighlighted();
    else Show();
}

void Dropdown::OnDisable() {
    // The base clears the hover and press state; the list is closed as well so that it does not
    // stay open on a disabled control.
    Selectable::OnDisable();
    Hide();
}

// [SECTION] Layout
std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> v;
    for (auto& c : node().children())
        if (c->activeSelf() && !c->destroyed()) v.push_back(c.get());
    return v;
}

void LayoutGroup::Place(Node& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 0};
    child.sizeDelta = size;
    // The position is that of the pivot, hence the shift from the corner: a 100x50 child with a
    // centred pivot and its corner at (10, 20) goes to (60, 45).
    child.localPosition = {topLeft.x + child.pivot.x * size.x, topLeft.y + child.pivot.y * size.y};
}

namespace {
float AlignOffset(TextAlign a, bool horizontal, float room) {
    // TextAlign lists its values row by row, three to a row, so the remainder gives the column and
    // the quotient the row: MiddleRight is 5, column 2 and row 1. Negative room, from content
    // larger than its box, makes centred content overflow equally on both sides.
    int i = horizontal ? static_cast<int>(a) % 3 : static_cast<int>(a) / 3;
    return i == 0 ? 0 : (i == 1 ? room / 2 : room);
}
}  // namespace

void HorizontalLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    Vec2 ps = node().Size();
    float total = 0;
    for (auto* k : kids) total += k->Size().x;
    // The size is unsigned, so subtracting one from an empty list would wrap round to a huge
    // number.
    total += spacing * (kids.empty() ? 0 : kids.size() - 1);
    float innerW = ps.x - padding.left - padding.right, innerH = ps.y - padding.top - padding.bottom;
    // The row is aligned as one block, then each child separately across it. Three children 100
    // wide with spacing 10 take 320; centred in 500 they start 90 past the padding.
    float x = padding.left + AlignOffset(childAlignment, true, innerW - total);
    for (auto* k : kids) {
        Vec2 s = k->Size();
        Place(*k, {x, padding.top + AlignOffset(childAlignment, false, innerH - s.y)}, s);
        x += s.x + spacing;
    }
}

void VerticalLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    Vec2 ps = node().Size();
    float total = 0;
    for (auto* k : kids) total += k->Size().y;
    total += spacing * (kids.empty() ? 0 : kids.size() - 1);
    float innerW = ps.x - padding.left - padding.right, innerH = ps.y - padding.top - padding.bottom;
    // The same scheme as the horizontal group with the axes swapped: the column is aligned as a
    // block, and each child on its own across the width.
    float y = padding.top + AlignOffset(childAlignment, false, innerH - total);
    for (auto* k : kids) {
        Vec2 s = k->Size();
        Place(*k, {padding.left + AlignOffset(childAlignment, true, innerW - s.x), y}, s);
        y += s.y + spacing;
    }
}

void GridLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    Vec2 ps = node().Size();
    float innerW = ps.x - padding.left - padding.right, innerH = ps.y - padding.top - padding.bottom;
    int cols = constraintCount;
    // The last column needs no spacing after it, so one spacing is added to the width first: 430
    // with cells of 100 and spacing 10 gives 440 / 110 = 4 columns, where 430 / 110 would give 3.
    if (cols <= 0) cols = std::max(1, static_cast<int>((innerW + spacing.x) / (cellSize.x + spacing.x)));
    int n = static_cast<int>(kids.size());
    // A single row that is not full is aligned by the cells it has, not by the columns that would
    // fit.
    int usedCols = std::min(cols, std::max(n, 1));
    // Rounds up: 9 children in 4 columns give 12 / 4 = 3 rows.
    int rows = std::max(1, (n + cols - 1) / cols);
    float rowW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float colH = rows * cellSize.y + (rows - 1) * spacing.y;
    // The block of cells is aligned as a whole; rows fill from its top-left.
    float x0 = padding.left + AlignOffset(childAlignment, true, innerW - rowW);
    float y0 = padding.top + AlignOffset(childAlignment, false, innerH - colH);
    for (int i = 0; i < n; ++i) {
        int c = i % cols, r = i / cols;
        Place(*kids[i], {x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y)}, cellSize);
    }
}

Vec2 CanvasScaler::CanvasSizeFor(Vec2 screen) const {
    // A screen without area has no usable logarithm.
    if (screen.x <= 0 || screen.y <= 0) return referenceResolution;
    float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms treats doubling and halving as equal steps. For a 3840x1080 screen and a
    // 1920x1080 reference they are 1 and 0; a match of 0.5 gives a scale of about 1.414 and a
    // canvas of about 2715x764.
    float scale = std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
    return {screen.x / scale, screen.y / scale};
}

void CanvasScaler::Apply() {
    Vec2 screen = scene().screenSize;
    Vec2 canvas = CanvasSizeFor(screen);
    // Both axes share one scale, so the width alone gives it back. Awake calls Apply once; a later
    // change of screen size takes effect at the next call.
    _scaleFactor = canvas.x > 0 ? screen.x / canvas.x : 1;
    scene().SetCanvasSize(canvas);
}

}  // namespace qm
