/*
 * Runs a one-at-a-time display of achievements and builds the nodes it draws with. Show starts an
 * achievement at once or, while another is up, puts it in a queue. Update advances the time, sets
 * the opacity from it, and when the time is over hides the box and begins the next one waiting.
 * BuildAchievementNotice creates the nodes and hands over the pointers that Begin and Update use;
 * both test them for null, so the timing runs even without them.
 */
#include "game/endings/AchievementNotice.h"

#include "game/Game.h"
#include "game/content/Localize.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/PanelWidgets.h"

namespace qm {

void AchievementNotice::Show(const Achievement& achievement) {
    if (_showing) {
        _queue.push_back(achievement);
        return;
    }
    Begin(achievement);
}

void AchievementNotice::Begin(const Achievement& achievement) {
    _showing = true;
    _time = 0;
    _shownId = achievement.Id;
    SpritePtr picture;
    if (GameCanvas* canvas = CanvasOf(*_game); canvas && !achievement.Picture.empty()) picture = canvas->GetSprite(achievement.Picture);
    if (Picture) {
        Picture->sprite = picture;
        // Without a picture the node is hidden, so an earlier achievement's picture does not stay
        // beside the new name.
        Picture->node().SetActive(picture != nullptr);
    }
    if (Name) Name->SetLocalizationKey(achievement.NameKey);
    // Starts transparent, so the box does not flash at full strength before the first Update sets
    // the fade.
    if (Group) Group->alpha = 0;
    if (Box) Box->SetActive(true);
}

void AchievementNotice::Update() {
    if (!_showing) return;
    _time += static_cast<float>(scene().clock().DeltaTime());
    // At 0.15 s this gives 0.5, from 0.3 to 3.3 s it is 1, and at 3.55 s it is 0.5 again. A last
    // frame that lands beyond Length would go below zero, hence the clamp.
    float alpha = _time < FadeIn ? _time / FadeIn : _time < FadeIn + Hold ? 1.f : 1.f - (_time - FadeIn - Hold) / FadeOut;
    if (Group) Group->alpha = Clamp01(alpha);
    if (_time < Length) return;
    _showing = false;
    _shownId.clear();
    if (Box) Box->SetActive(false);
    if (!_queue.empty()) {
        // Moved out before pop_front, which destroys the element that Begin would otherwise still
        // be reading by reference.
        Achievement next = std::move(_queue.front());
        _queue.pop_front();
        Begin(next);
    }
}

AchievementNotice* BuildAchievementNotice(Game& game, Node& parent) {
    Node* n = parent.AddChild("AchievementNotice");
    n->Stretch();
    auto* notice = n->AddComponent<AchievementNotice>(game);
    Node* box = n->AddChild("Box");
    // The top-right corner, clear of the save indicator's top-left one.
    box->PinTo({1, 0}, {-28, 28});
    // The pivot is the same corner as the anchor, so the offset above is the margin from the
    // screen corner to the box corner.
    box->pivot = {1, 0};
    box->sizeDelta = {620, 132};
    auto* group = box->AddComponent<CanvasGroup>();
    group->interactable = group->blocksRaycasts = false;
    auto* back = box->AddComponent<Image>();
    back->color = Color::RGBA8(38, 30, 28, 235);
    back->raycastTarget = false;
    Node* frame = box->AddChild("Frame");
    frame->Stretch();
    frame->sizeDelta = {-8, -8};
    auto* frameImg = frame->AddComponent<Image>();
    frameImg->color = Color::RGBA8(150, 104, 52, 90);
    frameImg->raycastTarget = false;
    Node* pic = box->AddChild("Picture");
    pic->PinTo({0, 0.5f}, {16, 0});
    pic->pivot = {0, 0.5f};
    pic->sizeDelta = {104, 104};
    auto* img = pic->AddComponent<Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    auto label = [&](const char* name, const std::string& key, float y, float h, float size, Color color) {
        Node* t = box->AddChild(name);
        t->PinTo({0, 0}, {136, y});
        t->pivot = {0, 0};
        // The picture ends at 16 + 104 = 120, the text starts 16 further on at 136, and 18 stay
        // free on the right, leaving 466.
        t->sizeDelta = {620 - 136 - 18, h};
        auto* text = t->AddComponent<Text>();
        text->fontSize = size;
        text->color = color;
        text->alignment = TextAlign::MiddleLeft;
        text->raycastTarget = false;
        return t->AddComponent<Localize>(game, key);
    };
    label("Heading", "ACHIEVEMENT_UNLOCKED", 14, 40, 28, Color::RGBA8(230, 190, 120));
    // Only this label's pointer is kept, since Begin changes its key for each achievement while
    // the heading stays fixed.
    notice->Name = label("Name", "", 56, 62, 38, panels::kTextColor);
    notice->Box = box;
    notice->Group = group;
    notice->Picture = img;
    box->SetActive(false);
    return notice;
}

}  // namespace qm
