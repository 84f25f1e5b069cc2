/*
 * Builds the save indicator's nodes and the animator that moves them. The clips reach the nodes by
 * path ("Icon", "Icon/Ink", "Icon/Quill"), counted from the node that holds the animator, so the
 * names in BuildSaveIndicator and in the clips must stay in step. Both also share InkHalf and
 * InkY, which keeps the resting pose equal to the first keys. The pictures are filled in
 * separately, when SaveIndicatorPictures starts.
 */
#include "game/shell/SaveIndicator.h"

#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

using namespace saveindicator;

constexpr float InkHalf = 44;  // half the written line's width
constexpr float InkY = 20;     // the line, below the middle of the slip so the quill stays on screen

// Remembers which image wants which picture until Start, when the canvas is asked for them. The
// image pointers are borrowed from the indicator's own child nodes.
class SaveIndicatorPictures : public Component {
public:
    SaveIndicatorPictures(Game& game, std::vector<std::pair<Image*, std::string>> pictures)
        : _game(&game), _pictures(std::move(pictures)) {}
    void Start() override {
        GameCanvas* canvas = CanvasOf(*_game);
        if (!canvas) return;
        // A piece the pack has no picture for stays out: a plain box would read as a fault.
        for (auto& [img, name] : _pictures) {
            img->sprite = canvas->GetSprite(name);
            // The clips key Active on "Icon" alone, so a piece switched off here is not brought
            // back when the animation plays.
            if (!img->sprite) img->node().SetActive(false);
        }
    }

private:
    Game* _game;
    std::vector<std::pair<Image*, std::string>> _pictures;
};

AnimationCurve Keys(const char* path, AnimProperty property, std::vector<Keyframe> keys) {
    AnimationCurve c;
    c.path = path;
    c.property = property;
    c.keys = std::move(keys);
    return c;
}

// The quill crosses the line in small strokes while the ink grows behind it.
AnimationClip WritingClip(bool fadeIn) {
    // With the header's times, the fade in ends at 0.25 s, the writing at 1.45 s, the hold at 1.55
    // s and the clip at 1.9 s.
    AnimationClip clip;
    clip.curves.push_back(Keys("Icon", AnimProperty::Active, {{0, 1}}));
    float start = FadeIn, end = FadeIn + Writing, out = end + Hold;
    clip.curves.push_back(Keys("Icon", AnimProperty::Opacity, {{0, fadeIn ? 0.f : 1.f}, {start, 1}, {out, 1}, {Length, 0}}));
    // The ink's width and the quill's x share the key times start and end, so the nib stays at the
    // growing end of the line.
    clip.curves.push_back(Keys("Icon/Ink", AnimProperty::ScaleX, {{0, 0}, {start, 0}, {end, 1}}));
    clip.curves.push_back(
        Keys("Icon/Quill", AnimProperty::PositionX, {{0, -InkHalf}, {start, -InkHalf}, {end, InkHalf}, {Length, InkHalf + 6}}));
    std::vector<Keyframe> strokes{{0, InkY}};
    constexpr int Strokes = 10;
    // Eleven keys, 0.12 s apart, alternate between 4 below and 6 above InkY: y is 24 at 0.25 s, 14
    // at 0.37 s, and 24 again at the last one, 1.45 s.
    for (int i = 0; i <= Strokes; ++i) strokes.push_back({start + Writing * i / Strokes, InkY + (i % 2 ? -6.f : 4.f)});
    strokes.push_back({Length, InkY - 10});
    clip.curves.push_back(Keys("Icon/Quill", AnimProperty::PositionY, strokes));
    clip.curves.push_back(Keys("Icon/Quill", AnimProperty::RotationZ, {{0, 0}, {start, -4}, {end, 6}, {Length, 0}}));
    clip.length = Length;
    return clip;
}

}  // namespace

std::shared_ptr<AnimatorController> SaveIndicatorController() {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip hidden;
    hidden.curves.push_back(Keys("Icon", AnimProperty::Active, {{0, 0}}));
    c->AddState("Hidden", hidden);
    c->AddState("Save", WritingClip(true));
    c->AddState("SaveAgain", WritingClip(false));
    const std::vector<AnimatorCondition> save = {{AnimatorCondition::Trigger, "Save"}};
    c->AddTransition("Hidden", "Save", save);
    c->AddTransition("Save", "SaveAgain", save);
    // The state leads back to itself, so a third save during the second one starts the line over
    // too.
    c->AddTransition("SaveAgain", "SaveAgain", save);
    // With no condition to wait for, these two return to "Hidden" once the clip has played to its
    // end.
    c->AddTransition("Save", "Hidden", {}, true, 1);
    c->AddTransition("SaveAgain", "Hidden", {}, true, 1);
    c->defaultState = "Hidden";
    return c;
}

Animator* BuildSaveIndicator(Game& game, Node& parent) {
    Node* n = parent.AddChild("SaveGameIcon");
    // The top-left corner: the screens keep their corner buttons at the bottom and the top right.
    n->anchorMin = n->anchorMax = {0, 0};
    // With the pivot in the node's own top-left corner, the position below is simply the margin of
    // 28 from the screen's edges.
    n->pivot = {0, 0};
    n->sizeDelta = {128, 96};
    n->localPosition = {28, 28};
    Node* icon = n->AddChild("Icon");
    icon->Stretch();
    auto* group = icon->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // The indicator lies over every screen, so neither the group nor its images may take the
    // pointer from what is beneath.
    group->interactable = group->blocksRaycasts = false;
    auto picture = [](Node* node) {
        auto* img = node->AddComponent<Image>();
        img->raycastTarget = false;
        img->color = Color::White();
        return img;
    };
    Node* sheet = icon->AddChild("Sheet");
    sheet->Stretch();
    Node* ink = icon->AddChild("Ink");
    ink->sizeDelta = {2 * InkHalf, 24};
    // The pivot on the left edge makes ScaleX grow the line rightwards from -InkHalf instead of
    // from its middle.
    ink->pivot = {0, 0.5f};
    ink->localPosition = {-InkHalf, InkY + 6};
    ink->localScale = {0, 1};
    Node* quill = icon->AddChild("Quill");
    quill->sizeDelta = {72, 72};
    // Position and rotation then apply to the nib. At a size of 72 it lies 6 from the left and 66
    // from the top of the picture.
    quill->pivot = {8.f / 96, 88.f / 96};  // the nib
    quill->localPosition = {-InkHalf, InkY};
    std::vector<std::pair<Image*, std::string>> pictures = {
        {picture(sheet), "UI_SaveSheet"}, {picture(ink), "UI_SaveInk"}, {picture(quill), "UI_SaveQuill"}};
    // Placed on the outer node, like the animator, because that one stays active while "Icon" is
    // hidden.
    n->AddComponent<SaveIndicatorPictures>(game, std::move(pictures));
    icon->SetActive(false);
    auto* animator = n->AddComponent<Animator>();
    animator->controller = SaveIndicatorController();
    return animator;
}

}  // namespace qm
