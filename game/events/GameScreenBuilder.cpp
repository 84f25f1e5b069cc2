#include "game/events/GameScreenBuilder.h"
#include "game/shell/PackPicture.h"

#include <algorithm>
#include <string>

#include "engine/Animator.h"
#include "engine/Composition.h"
#include "engine/Widgets.h"
#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/events/BigCardScript.h"
#include "game/events/BugPanel.h"
#include "game/events/CardScript.h"
#include "game/events/EventAnimations.h"
#include "game/events/GameScreenLayout.h"
#include "game/events/ScrollPanelScript.h"
#include "game/events/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"

namespace qm {

namespace {

// [SECTION] Small builders

Node* Child(Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
    Node* n = parent->AddChild(name);
    n->sizeDelta = size;
    n->localPosition = pos;
    return n;
}

Node* Full(Node* parent, const std::string& name) {
    Node* n = parent->AddChild(name);
    n->Stretch();
    return n;
}

// A canvas point as a position relative to the centre of the 1920x1080 panel.
Vec2 FromCanvas(Vec2 p) { return {p.x - 960, p.y - 540}; }

// A point given from a box's top edge, as an offset from its centre.
Vec2 FromTop(Vec2 box, float top, Vec2 size, float x = 0) { return {x, -box.y / 2 + top + size.y / 2}; }

Image* Picture(Game& game, Node* n, const std::string& name, Color fallback, bool hits = false) {
    return AddPackPicture(game, n, name, fallback, hits, FoundTint::KeepFallback);
}

// Shows a picture's tint only when it has none of its own, so fallbacks read as panels and the
// pack's art keeps its colours.
class WhiteWhenPictured : public Component {
public:
    void Start() override {
        if (auto* img = node().GetComponent<Image>(); img && img->sprite) img->color = Color::White();
    }
};

template <class T>
T* Label(Node* n, float size, TextAlign align, Color color) {
    auto* t = n->AddComponent<T>();
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// Keeps the dealt hand between the HUD's side columns (see GameScreenLayout.h): scales its node
// down around the cards' middle while the row is wider than the room left; never above 1.
class CardTableFit : public Component {
public:
    explicit CardTableFit(Game& game) : _game(&game) {}
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        const Node* panel = node().parent();
        if (!panel) return;
        const float room = panel->Size().x - 2 * layout::HudColumnWidth;
        const float hand = layout::HandWidth(std::clamp(_game->gm.AswersCount, 1, 3));
        // Half the design's size is the least a card stays readable at; no screen shape asks for it.
        const float fit = std::clamp(room / hand, 0.5f, 1.f);
        node().localScale = {fit, fit};
    }
    Game* _game;
};

// A card button passes the pointer on to its card, whose hover look the button would otherwise hide.
class CardButtonLink : public Component {
public:
    explicit CardButtonLink(CardScript* card) : _card(card) {}
    unsigned EventMask() const override { return PointerEnterExit; }
    void OnPointerEnter(const PointerEvent&) override { _card->CardHover(); }
    void OnPointerExit(const PointerEvent&) override { _card->CardUnhover(); }

private:
    CardScript* _card;
};

// The card's "?" badge previews the consequences while the pointer rests on it, as a click on it
// does; the preview goes when the pointer leaves.
class ConsequencesHover : public Component {
public:
    explicit ConsequencesHover(CardScript* card) : _card(card) {}
    unsigned EventMask() const override { return PointerEnterExit; }
    void OnPointerEnter(const PointerEvent&) override { _card->SetConsequencesButton(); }
    void OnPointerExit(const PointerEvent&) override { _card->SetConsequencesButtonDisable(); }

private:
    CardScript* _card;
};

// A card button's hit area, less the card's consequences button: the button lies under the card
// buttons' layer, so without the hole a click on it would choose the card instead of opening the
// preview.
class CardHitArea : public Image {
public:
    explicit CardHitArea(const CardScript* card) : _card(card) {}
    bool RaycastHit(Vec2 local) const override {
        if (!Image::RaycastHit(local)) return false;
        const Node* hole = _card->ConsequencesButton;
        if (!hole || !hole->activeInHierarchy()) return true;
        const Mat2D holeMatrix = hole->WorldMatrix();
        if (holeMatrix.Determinant() == 0) return true;  // edge-on while the card turns
        return !hole->LocalRect().Contains(holeMatrix.Inverse().Apply(node().WorldMatrix().Apply(local)));
    }

private:
    const CardScript* _card;
};

const Color Parchment = Color::RGBA8(232, 214, 176);
const Color Cream = Color::RGBA8(246, 236, 212);

// [SECTION] One card

CardScript* BuildCard(Game& game, UIScript& ui, Node* parent, int num) {
    using namespace layout;
    Node* n = Child(parent, "Card" + std::to_string(num), CardSize, {});
    auto* card = n->AddComponent<CardScript>(game, ui);
    card->CardNum = num;
    card->animator = n->AddComponent<Animator>();
    card->animator->controller = events::CardController();

    Node* bg = Full(n, "CardBG");
    card->CardBG = Picture(game, bg, "UI_CardFace", Color::RGBA8(140, 116, 106), true);

    Node* answer = Full(n, "Answer");
    card->Answer = answer;
    Node* picture = Child(answer, "AnswerImage", AnswerImageBox, FromTop(CardSize, AnswerImageTop, AnswerImageBox));
    card->AnswerImage = picture->AddComponent<Image>();
    card->AnswerImage->preserveAspect = true;
    card->AnswerImage->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        Node* layer = Full(picture, "Layer" + std::to_string(i + 1));
        auto* img = layer->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        card->AnswerSubImages.push_back(img);
    }
    // The layered picture breathes slightly while hovered; each card starts it at its own point.
    auto* layers = picture->AddComponent<Animator>();
    {
        auto c = std::make_shared<AnimatorController>();
        AnimationClip sway;
        sway.loop = true;
        AnimationCurve curve;
        curve.property = AnimProperty::RotationZ;
        curve.keys = {{0, -1.2f}, {1.2f, 1.2f}, {2.4f, -1.2f}};
        sway.curves.push_back(curve);
        sway.length = 2.4f;
        c->AddState("Sway", sway);
        layers->controller = c;
    }
    Node* answerText = Child(answer, "AnswerText", AnswerTextBox, FromTop(CardSize, AnswerTextTop, AnswerTextBox));
    Label<Text>(answerText, AnswerTextSize, TextAlign::MiddleCenter, Cream);
    card->AnswerText = answerText->AddComponent<Localize>(game);
    Node* consequences = Child(answer, "ConsequencesButton", {64, 64}, {CardSize.x / 2 - 44, -CardSize.y / 2 + 44});
    Picture(game, consequences, "UI_ItemSlot", Color::RGBA8(90, 70, 50), true);
    consequences->AddComponent<Button>()->onClick.AddListener([card] { card->SetConsequencesButton(); });
    consequences->AddComponent<ConsequencesHover>(card);
    Label<Text>(Full(consequences, "Mark"), 40, TextAlign::MiddleCenter, Cream)->text = "?";
    card->ConsequencesButton = consequences;

    Node* result = Full(n, "Result");
    card->Result = result;
    Node* resultText = result->AddChild("ResultText");
    resultText->anchorMin = resultText->anchorMax = {0.5f, 0};
    resultText->pivot = {0.5f, 0};
    resultText->sizeDelta = {ResultTextWidth, static_cast<float>(ResultTextHeightFull)};
    resultText->localPosition = {0, ResultTextTop};
    card->ResultText = Label<RichText>(resultText, ResultTextSize, TextAlign::MiddleCenter, Cream);
    card->ResultText->bestFitMinSize = ResultTextMinSize;
    card->ResultTextHeightFull = ResultTextHeightFull;
    for (int i = 0; i < 2; ++i) {
        float x = (i == 0 ? -0.5f : 0.5f) * ItemIconGap;
        Node* slot = Child(result, "ItemImage" + std::to_string(i + 1), ItemIconSize, FromTop(CardSize, ItemIconTop, ItemIconSize, x));
        auto* img = slot->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        Node* cross = Full(slot, "RedCross");
        Picture(game, cross, "UI_RedCross", Color::RGBA8(200, 30, 30, 200));
        Node* name = result->AddChild("ItemName" + std::to_string(i + 1));
        name->anchorMin = name->anchorMax = {0.5f, 0};
        name->pivot = {0.5f, 0};
        name->sizeDelta = {ItemNameWidthPair, ItemNameHeight};
        name->localPosition = {x, ItemNameTop};
        auto* label = Label<Text>(name, ItemNameSizePair, TextAlign::TopCenter, Cream);
        label->bestFitMinSize = ItemNameMinSize;
        card->ItemImages.push_back(img);
        card->RedCrossIcons.push_back(cross);
        card->ItemNames.push_back(label);
        slot->SetActive(false);
        cross->SetActive(false);
        name->SetActive(false);
    }
    Node* death = Child(result, "DeathIcon", DeathIconSize, FromTop(CardSize, ItemIconTop - 20, DeathIconSize));
    Picture(game, death, "UI_DeathMark", Color::RGBA8(30, 20, 20));
    death->SetActive(false);
    card->DeathIcon = death;
    return card;
}

}  // namespace

// [SECTION] The screen

GameScreenNodes BuildGameScreen(Game& game, ShellScene& shell) {
    using namespace layout;
    GameScreenNodes out;
    GameCanvas& canvas = *shell.canvas;
    Node* panels = shell.panels;
    // Panels sit under the dimmer and the darkness, which the shell keeps last.
    auto underOverlays = [panels](Node* n) {
        int overlays = 0;
        for (const auto& c : panels->children())
            if (c->name == "UIDarkness" || c->name == "Darkness") ++overlays;
        n->SetSiblingIndex(static_cast<int>(panels->childCount()) - 1 - overlays);
    };

    Node* panel = Full(panels, "UIPanel");
    underOverlays(panel);
    out.panel = panel;
    auto* ui = panel->AddComponent<UIScript>(game);
    out.ui = ui;
    // The one game screen the rules and the shell talk to; it hands on to the HUD and the
    // controls, so what else the screen holds never comes between.
    game.screenCalls = ui;
    // A load refreshes the HUD's rows through it, also before the game screen was ever shown.
    game.storage.GameScreen = ui;
    canvas.screens.game = ui;

    // Backgrounds: the incoming picture under the shown one. Each picture carries its two layers
    // as children, so the shown one fades out as a whole (its fading group) over the incoming one.
    auto bg = [&](Node* parent, const char* name) {
        Node* n = Full(parent, name);
        auto* img = n->AddComponent<Image>();
        img->raycastTarget = false;
        img->color = Color::White();
        img->cover = true;  // any screen shape: cropped, never stretched
        return img;
    };
    ui->BackgroundNew = bg(panel, "BackgroundNew");
    ui->BackgroundNew_Layer_2 = bg(&ui->BackgroundNew->node(), "BackgroundNew_Layer_2");
    ui->BackgroundNew_Layer_1 = bg(&ui->BackgroundNew->node(), "BackgroundNew_Layer_1");
    ui->Background = bg(panel, "Background");
    ui->Background->color = Color::RGBA8(40, 34, 44);
    ui->Background->node().AddComponent<WhiteWhenPictured>();
    ui->Background->node().AddComponent<CanvasGroup>();
    ui->Background_Layer_2 = bg(&ui->Background->node(), "Background_Layer_2");
    ui->Background_Layer_1 = bg(&ui->Background->node(), "Background_Layer_1");
    for (Image* i :
         {ui->Background_Layer_2, ui->Background_Layer_1, ui->BackgroundNew, ui->BackgroundNew_Layer_2, ui->BackgroundNew_Layer_1})
        i->node().SetActive(false);
    // Each picture and its layers draw as one cached picture while they stay still.
    for (Image* i : {ui->Background, ui->BackgroundNew}) i->node().AddComponent<ComposedLayers>();
    out.weather = Full(panel, "WeatherEffects");  // filled by BuildWeatherEffects

    // Hero panel and scroll.
    Node* hero = Child(panel, "ScrollHeroPanel", HeroPanelSize, FromCanvas(HeroPanelCenter));
    auto* heroAnim = hero->AddComponent<Animator>();
    heroAnim->controller = events::HeroPanelController();
    auto* heroScript = hero->AddComponent<ScrollHeroPanelScript>(game);
    Node* heroImg = Child(hero, "HeroImg", {250, 250}, {0, -25});
    heroScript->HeroImg = heroImg->AddComponent<Image>();
    heroScript->HeroImg->preserveAspect = true;
    heroScript->HeroImg->raycastTarget = false;
    Node* frame = Child(hero, "Frame", {290, 290}, {0, -25});
    Picture(game, frame, "UI_HeroFrame", Color{0, 0, 0, 0}, true);
    frame->AddComponent<Button>()->onClick.AddListener([heroScript] { heroScript->HeroButton(); });
    Node* heroName = Child(hero, "HeroName", {300, 40}, {0, 140});
    Label<Text>(heroName, HeroNameSize, TextAlign::MiddleCenter, Cream);
    auto* heroNameText = heroName->AddComponent<Localize>(game);
    hero->localRotation = {0, 90, 0};
    out.heroPanel = heroScript;

    Node* scrollNode = Child(panel, "ScrollPanel", ScrollSize, FromCanvas(ScrollCenter));
    auto* scrollAnim = scrollNode->AddComponent<Animator>();
    scrollAnim->controller = events::ScrollController("Paper");
    Node* paper = Full(scrollNode, "Paper");
    paper->localScale = {1, 0.04f};
    Picture(game, paper, "UI_Scroll", Parchment)->preserveAspect = false;
    Node* eventText = Child(paper, "EventText", EventTextBox, {0, 0});
    auto* eventRich = Label<RichText>(eventText, EventTextSize, TextAlign::MiddleCenter, Ink);
    auto* scroll = scrollNode->AddComponent<ScrollPanelScript>(game);
    scroll->EventText = eventRich;
    scroll->ScrollHeroPanel = heroAnim;
    scroll->HeroPanel = heroScript;
    scroll->ScrollHeroName = heroNameText;
    scroll->animator = scrollAnim;
    out.scroll = scroll;

    // The table the cards lie on: the design's canvas around the cards' middle, scaled down as a
    // whole when the screen leaves too little room between the HUD's columns.
    Node* table = Child(panel, "CardTable", {1920, 1080}, FromCanvas({960, CardsCenter.y}));
    table->pivot = {0.5f, CardsCenter.y / 1080};
    table->AddComponent<CardTableFit>(game);

    // Cards, laid out side by side; the panel is scaled by the number dealt.
    Node* cardsPanel = Child(table, "CardsPanel", {3 * CardSize.x + 2 * CardSpacing, CardSize.y}, FromCanvas(CardsCenter));
    auto* row = cardsPanel->AddComponent<HorizontalLayoutGroup>();
    row->spacing = CardSpacing;
    row->childAlignment = TextAlign::MiddleCenter;
    for (int i = 1; i <= 3; ++i) out.cards.push_back(BuildCard(game, *ui, cardsPanel, i));
    // Hidden until an event deals to them.
    for (CardScript* c : out.cards) c->node().SetActive(false);
    for (int i = 0; i < 3; ++i) {
        out.cards[i]->SecondCard = out.cards[(i + 1) % 3];
        out.cards[i]->ThirdCard = out.cards[(i + 2) % 3];
        out.cards[i]->ResultTextHeightFull = ResultTextHeightFull;
    }
    ui->Cards = out.cards;
    ui->CardsPanel = cardsPanel;

    // One layout of buttons per answer count, placed over the cards as the row places them.
    Node* buttons = Full(table, "CardButtons");
    ui->CardButtonsGO = buttons;
    for (int count = 1; count <= 3; ++count) {
        float scale = HandScale(count);
        Node* layoutNode =
            Child(buttons, "CardButtons" + std::to_string(count), {3 * CardSize.x + 2 * CardSpacing, CardSize.y}, FromCanvas(CardsCenter));
        layoutNode->localScale = {scale, scale};
        auto* group = layoutNode->AddComponent<HorizontalLayoutGroup>();
        group->spacing = CardSpacing;
        group->childAlignment = TextAlign::MiddleCenter;
        for (int card = 1; card <= count; ++card) {
            // The same names in every layout: only the dealt one is shown, so a script names a card
            // by its place alone.
            Node* b = Child(layoutNode, "CardButton" + std::to_string(card), CardSize, {});
            CardScript* target = out.cards[static_cast<std::size_t>(card - 1)];
            auto* hit = b->AddComponent<CardHitArea>(target);
            hit->color = Color{0, 0, 0, 0};
            b->AddComponent<Button>()->onClick.AddListener([target] { target->AnswerButton(); });
            b->AddComponent<CardButtonLink>(target);
            out.cardButtons.push_back(b);
        }
        layoutNode->SetActive(false);
        ui->CardButtons.push_back(layoutNode);
    }

    // The big card.
    Node* big = Child(panel, "BigCard", BigCardSize, FromCanvas(BigCardCenter));
    auto* bigAnim = big->AddComponent<Animator>();
    bigAnim->controller = events::BigCardController();
    auto* bigCard = big->AddComponent<BigCardScript>(game, *ui);
    bigCard->animator = bigAnim;
    Picture(game, Full(big, "Frame"), "UI_BigCard", Color::RGBA8(140, 116, 106));
    Node* bigImage = Child(big, "AnswerImage", {BigCardSize.x - 60, BigCardSize.y - 60}, {});
    bigCard->AnswerImage = bigImage->AddComponent<Image>();
    bigCard->AnswerImage->preserveAspect = true;
    bigCard->AnswerImage->raycastTarget = false;
    big->SetActive(false);
    ui->BigCard = bigCard;
    out.bigCard = bigCard;

    // The next button.
    Node* next = Child(panel, "NextEventBtn", NextButtonSize, {});
    next->PinTo({1, 1}, NextButtonFromCorner);
    next->pivot = {0.5f, 0.5f};
    Picture(game, next, "UI_NextButton", Color::RGBA8(170, 120, 60), true);
    next->AddComponent<Button>()->onClick.AddListener([ui] { ui->NextEventButton(false); });
    Node* nextLabel = Child(next, "Label", {240, 50}, {0, 110});
    // One line that shrinks to fit: the same button says "Try again" on the death screen.
    auto* nextText = Label<Text>(nextLabel, 32, TextAlign::MiddleCenter, Cream);
    nextText->wrap = false;
    nextText->bestFitMinSize = 20;
    nextLabel->AddComponent<Localize>(game, "NEXT");
    next->SetActive(false);
    ui->NextEventBtn = next;

    ui->ScrollPanel = scrollAnim;
    ui->ScrollHeroPanel = heroAnim;
    ui->Scroll = scroll;

    // The content-error panel.
    Node* bugNode = Full(panels, "BugPanel");
    underOverlays(bugNode);
    Node* box = Child(bugNode, "Box", {900, 420}, {});
    Picture(game, box, "UI_Panel", Color::RGBA8(60, 44, 40), true);
    auto* bug = bugNode->AddComponent<BugPanel>(game);
    Node* bugText = Child(box, "BugText", {780, 240}, {0, -50});
    bug->BugText = Label<Text>(bugText, 32, TextAlign::MiddleCenter, Cream);
    Node* ok = Child(box, "CloseButton", {300, 80}, {0, 140});
    Picture(game, ok, "UI_Button", Color::RGBA8(170, 120, 60), true);
    ok->AddComponent<Button>()->onClick.AddListener([bug] { bug->CloseButton(); });
    bug->SetCloseLabel(Label<Text>(Full(ok, "Label"), 34, TextAlign::MiddleCenter, Cream));
    // OK is the panel's only control: focused on opening, pressed by Cancel too.
    auto* bugFocus = bugNode->AddComponent<SelectOnInput>(game);
    bugFocus->selectedObject = ok;
    bugFocus->cancelButton = ok;
    ok->AddComponent<UINavi>(game);
    bugNode->SetActive(false);
    ui->Bug = bug;
    out.bugPanelNode = bugNode;
    out.bugPanel = bug;

    panel->SetActive(false);
    canvas.UIPanel = panel;
    canvas.BugPanel = bugNode;
    return out;
}

Node* CardButton(const GameScreenNodes& screen, int count, int card) {
    if (count < 1 || count > 3 || card < 1 || card > count) return nullptr;
    int index = 0;
    for (int c = 1; c < count; ++c) index += c;
    return screen.cardButtons[static_cast<std::size_t>(index + card - 1)];
}

}  // namespace qm
