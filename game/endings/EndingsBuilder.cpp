/*
 * Assembles the node trees of the final panel and the credits panel, and hands their parts to the
 * two panel components, the canvas and the returned EndingsNodes. The final panel holds a picture,
 * a text band, an info band and a credits page; the last three have a CanvasGroup each, so they
 * can be faded apart. Each panel gets its own copy of the credits from BuildCreditsContent. Both
 * are deactivated once they are built.
 */
#include "game/endings/EndingsBuilder.h"

#include <algorithm>

#include "game/content/Localize.h"
#include "game/endings/FinalPanelLayout.h"
#include "game/shell/PackPicture.h"
#include "game/shell/ButtonPrompt.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm {

namespace {

const Color Cream = Color::RGBA8(246, 236, 212);
const Color Band = Color::RGBA8(14, 10, 16, 200);

// A picture that covers its parent whatever the screen's shape, cut at the edges instead of
// stretched: its size follows the parent's and the sprite's proportions.
class CoverParent : public Component {
public:
    // Takes the larger of the two ratios, so the picture reaches all the parent's edges and may
    // stick out on one axis: a 1920 x 1080 sprite in a 1600 x 1200 area gives max(0.833, 1.111) =
    // 1.111, hence about 2133 x 1200. Without a sprite, or with one of zero width or height, the
    // node keeps its size and the division is skipped.
    void LateUpdate() override {
        auto* img = node().GetComponent<Image>();
        const Node* parent = node().parent();
        if (!img || !img->sprite || !parent || img->sprite->width <= 0 || img->sprite->height <= 0) return;
        const RectF area = parent->LocalRect();
        const float sw = static_cast<float>(img->sprite->width), sh = static_cast<float>(img->sprite->height);
        const float scale = std::max(area.w / sw, area.h / sh);
        node().sizeDelta = {sw * scale, sh * scale};
    }
};

// A node anchored at the parent's bottom centre, `bottom` above the edge.
Node* BottomBand(Node* parent, const std::string& name, Vec2 size, float bottom) {
    Node* n = parent->AddChild(name);
    n->anchorMin = n->anchorMax = {0.5f, 1};
    n->pivot = {0.5f, 1};
    n->sizeDelta = size;
    // y grows downward and the anchor is the parent's lower edge, so raising the node by `bottom`
    // takes a negative offset.
    n->localPosition = {0, -bottom};
    return n;
}

Node* Child(Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    return n;
}

Text* Label(Node* n, float size, TextAlign align) {
    auto* t = n->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = align;
    t->color = Cream;
    t->raycastTarget = false;
    t->wrap = true;
    return t;
}

}  // namespace

EndingsNodes BuildEndings(Game& game, ShellScene& shell, const PackCredits& credits) {
    using namespace layout;
    EndingsNodes out;
    // The shell must already have its canvas here, because both panels are registered with it
    // below.
    GameCanvas& canvas = *shell.canvas;

    // [SECTION] The final panel
    Node* panel = AddPanel(shell, "FinalPanel");
    auto* fp = panel->AddComponent<FinalPanel>(game);
    auto* black = panel->AddComponent<Image>();
    black->color = Color::RGBA8(0, 0, 0);
    black->raycastTarget = true;  // nothing below takes a click while the panel is shown
    fp->Group = panel->AddComponent<CanvasGroup>();

    Node* bg = panel->AddChild("BG");
    // Only a starting size: once the image has a sprite, CoverParent replaces it in LateUpdate.
    bg->sizeDelta = {1920, 1080};
    fp->BG = bg->AddComponent<Image>();
    fp->BG->raycastTarget = false;
    bg->AddComponent<CoverParent>();

    Node* textBand = BottomBand(panel, "TextBG", FinalTextBand, FinalTextBandBottom);
    AddPackPicture(game, textBand, "UI_StoryBand", Band, false, FoundTint::OwnColours);
    fp->TextBG = textBand->AddComponent<CanvasGroup>();
    Node* finalText = Child(textBand, "FinalText", FinalTextBox, {});
    Label(finalText, FinalTextSize, TextAlign::MiddleCenter);
    fp->FinalText = finalText->AddComponent<Localize>(game);

    Node* infoBand = BottomBand(panel, "FinalInfoBG", FinalInfoBand, FinalInfoBandBottom);
    AddPackPicture(game, infoBand, "UI_StoryBand", Band, false, FoundTint::OwnColours);
    fp->FinalInfoBG = infoBand->AddComponent<CanvasGroup>();
    // The band's middle is 0, so this puts the hero 30 inside the left edge: a band 1200 wide and
    // a hero 300 wide would give -600 + 30 + 150 = -420.
    const float heroX = -FinalInfoBand.x / 2 + 30 + FinalInfoHeroSize.x / 2;
    // The frame shares the hero's centre and is 24 larger both ways, which leaves a border of 12
    // on each side. It is added before the hero image.
    Node* frame = Child(infoBand, "HeroFrame", {FinalInfoHeroSize.x + 24, FinalInfoHeroSize.y + 24}, {heroX, 0});
    AddPackPicture(game, frame, "UI_HeroFrame", Color::RGBA8(120, 92, 60), false, FoundTint::OwnColours);
    Node* hero = Child(infoBand, "HeroImage", FinalInfoHeroSize, {heroX, 0});
    fp->HeroImage = hero->AddComponent<Image>();
    fp->HeroImage->preserveAspect = true;
    fp->HeroImage->raycastTarget = false;
    // The mirror image of heroX: the text box ends 30 inside the band's right edge.
    const float textX = FinalInfoBand.x / 2 - 30 - FinalInfoTextBox.x / 2;
    Node* infoText = Child(infoBand, "FinalInfoText", FinalInfoTextBox, {textX, 0});
    Label(infoText, FinalInfoTextSize, TextAlign::MiddleLeft);
    fp->FinalInfoText = infoText->AddComponent<Localize>(game);
    infoText->SetActive(false);  // shown with the first epilogue page, when it has a key

    Node* creditsPage = panel->AddChild("CreditsBG");
    creditsPage->Stretch();
    auto* creditsShade = creditsPage->AddComponent<Image>();
    creditsShade->color = Color::RGBA8(8, 6, 10, 225);
    creditsShade->raycastTarget = false;
    fp->CreditsBG = creditsPage->AddComponent<CanvasGroup>();
    BuildCreditsContent(game, creditsPage, credits);

    Node* next = panel->AddChild("NextBtn");
    next->anchorMin = next->anchorMax = {1, 1};
    next->pivot = {1, 1};
    next->sizeDelta = FinalNextButtonSize;
    next->localPosition = {-FinalNextButtonMargin.x, -FinalNextButtonMargin.y};
    AddPackPicture(game, next, "UI_Button", Color::RGBA8(170, 120, 60), true, FoundTint::KeepFallback);
    // The listener keeps a plain pointer to the panel's component, which sits on the node above
    // this button.
    next->AddComponent<Button>()->onClick.AddListener([fp] { fp->NextButton(); });
    Node* nextLabel = next->AddChild("Label");
    nextLabel->Stretch();
    Label(nextLabel, 34, TextAlign::MiddleCenter);
    nextLabel->AddComponent<Localize>(game, "NEXT");
    // The button is the panel's only control; it shows the focus outline when focused, and the
    // Submit prompt beside it while it can be pressed.
    next->AddComponent<UINavi>(game);
    AttachButtonPrompt(canvas, next, "Submit", {.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-16, 0}, .height = 68});
    fp->NextBtn = next;
    panel->SetActive(false);
    canvas.FinalPanel = panel;
    canvas.screens.final = fp;
    out.finalNode = panel;
    out.finalPanel = fp;

    // [SECTION] The credits panel
    Node* creditsNode = AddPanel(shell, "CreditsPanel");
    auto* cp = creditsNode->AddComponent<CreditsPanel>(game);
    Node* backdrop = creditsNode->AddChild("Darkness");
    backdrop->Stretch();
    backdrop->AddComponent<Image>()->color = Color{0, 0, 0, 0.55f};
    cp->Darkness = backdrop;
    Node* content = creditsNode->AddChild("Panel");
    content->Stretch();
    auto* shade = content->AddComponent<Image>();
    shade->color = Color::RGBA8(8, 6, 10, 215);
    // The group is on the content and not on the panel's root, so the fade in CreditsPanel leaves
    // the backdrop beside it at its own strength.
    cp->Panel = content->AddComponent<CanvasGroup>();
    BuildCreditsContent(game, content, credits);
    // How to leave early; the press counts are the panel's own (a first press may be a stray one).
    Node* hint = content->AddChild("CloseHint");
    hint->anchorMin = hint->anchorMax = {0.5f, 1};
    hint->pivot = {0.5f, 1};
    hint->sizeDelta = {700, 40};
    // The hint's lower edge sits 40 above the bottom of the content. The shift of 30 to the right
    // offsets the Cancel prompt, which is attached outside the hint's left edge.
    hint->localPosition = {30, -40};
    Label(hint, 24, TextAlign::MiddleLeft)->color = Color::RGBA8(200, 190, 170);
    hint->AddComponent<Localize>(game, "CREDITS_CLOSE_HINT");
    AttachButtonPrompt(canvas, hint, "Cancel", {.anchor = {0, 0.5f}, .pivot = {1, 0.5f}, .offset = {-14, 0}, .height = 44});
    creditsNode->SetActive(false);
    canvas.CreditsPanel = creditsNode;
    out.creditsNode = creditsNode;
    out.creditsPanel = cp;
    return out;
}

}  // namespace qm
