#include "game/maps/MapAnimObjectScript.h"

#include <algorithm>
#include <memory>

#include "engine/Animator.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/shell/GameCanvas.h"

namespace qm::maps {

namespace {

// The profile's collection of creatures found is list 1 of RandomDataProgress.
constexpr int kCreaturesList = 1;

AnimationCurve Curve(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
    return AnimationCurve::Of(std::move(path), property, std::move(keys));
}

// Wing beats: frames `a` and `b` by turns every `beat` seconds over [from, to), then frame 0.
AnimationCurve Flapping(std::vector<SpritePtr> frames, float from, float to, float beat, int a, int b) {
    AnimationCurve c = Curve("Pose/Picture", AnimProperty::SpriteFrame, {{0, 0}});
    int k = 0;
    for (float t = from; t < to; t += beat, ++k) c.keys.push_back({t, static_cast<float>(k % 2 ? b : a)});
    c.keys.push_back({to, 0});
    c.frames = std::move(frames);
    return c;
}

// The clip a click plays, by the creature's kind of movement. Positions are world units (y up)
// relative to where the creature rests; every clip ends where it began.
AnimationClip ScreamClip(const MapCreature& creature, const std::vector<SpritePtr>& frames) {
    AnimationClip clip;
    const int last = std::max(static_cast<int>(frames.size()) - 1, 0);
    const int a = std::min(1, last), b = std::min(2, last);
    if (creature.Anim == "fly") {
        // Takes off to the right and out of sight, and glides back in from the left.
        clip.length = 2.6f;
        clip.curves.push_back(Curve("Pose", AnimProperty::PositionX, {{0, 0}, {1.1f, 2.2f}, {1.5f, -2.2f}, {2.6f, 0}}));
        clip.curves.push_back(Curve("Pose", AnimProperty::PositionY, {{0, 0}, {1.1f, 1.4f}, {1.5f, 1.4f}, {2.6f, 0}}));
        clip.curves.push_back(Curve("Pose", AnimProperty::Opacity, {{0, 1}, {0.7f, 1}, {1.1f, 0}, {1.5f, 0}, {1.9f, 1}}));
        clip.curves.push_back(Flapping(frames, 0, 2.45f, 0.12f, a, b));
    } else if (creature.Anim == "stretch") {
        // Stands up tall, spreads its wings twice and settles.
        clip.length = 1.6f;
        clip.curves.push_back(Curve("Pose", AnimProperty::ScaleY, {{0, 1}, {0.25f, 1.18f}, {1.3f, 1.18f}, {1.6f, 1}}));
        clip.curves.push_back(Curve("Pose", AnimProperty::PositionY, {{0, 0}, {0.25f, 0.08f}, {1.3f, 0.08f}, {1.6f, 0}}));
        clip.curves.push_back(Flapping(frames, 0.25f, 1.35f, 0.22f, a, b));
    } else {
        // Crouches, jumps and lands: a frog's hop.
        clip.length = 0.8f;
        clip.curves.push_back(
            Curve("Pose", AnimProperty::ScaleY, {{0, 1}, {0.1f, 0.78f}, {0.2f, 1.12f}, {0.55f, 1.05f}, {0.65f, 0.85f}, {0.8f, 1}}));
        clip.curves.push_back(Curve("Pose", AnimProperty::PositionY, {{0, 0}, {0.12f, 0}, {0.38f, 0.45f}, {0.62f, 0}, {0.8f, 0}}));
        clip.curves.push_back(Curve("Pose", AnimProperty::PositionX, {{0, 0}, {0.12f, 0}, {0.62f, 0.12f}, {0.8f, 0}}));
        AnimationCurve legs = Curve("Pose/Picture", AnimProperty::SpriteFrame, {{0, 0}, {0.12f, static_cast<float>(a)}, {0.62f, 0}});
        legs.frames = frames;
        clip.curves.push_back(std::move(legs));
    }
    if (creature.Sound > 0) clip.Event(0, "SetSound");
    clip.Event(clip.length, "EndAnim");
    return clip;
}

}  // namespace

void MapAnimObjectScript::ClickObject() {
    if (Area && !Area->enabled()) return;
    if (Area) Area->SetEnabled(false);
    if (Anim) Anim->SetTrigger(AnimTriggerName);
    auto& progress = _game->storage.NodesData.RandomDataProgress;
    if (!progress.contains(kCreaturesList)) progress[kCreaturesList] = {};
    auto& found = progress[kCreaturesList];
    if (std::find(found.begin(), found.end(), AnimalNum) != found.end()) return;
    found.push_back(AnimalNum);
    _game->storage.SaveProfile();
}

void MapAnimObjectScript::SetSound(int num) {
    if (GameCanvas* canvas = CanvasOf(*_game)) canvas->PlaySound(num - 1, 1);
}

void MapAnimObjectScript::EndAnim() {
    if (Area) Area->SetEnabled(true);
}

void MapAnimObjectScript::OnEnable() { EndAnim(); }

void MapAnimObjectScript::Start() {
    GameCanvas* canvas = CanvasOf(*_game);
    std::vector<SpritePtr> frames;
    for (const auto& name : Creature.Frames) frames.push_back(canvas ? canvas->GetSprite(name) : nullptr);
    if (Picture && !frames.empty() && frames[0]) {
        Picture->sprite = frames[0];
        Picture->color = Color::White();
        Picture->SetNativeSize();
    }
    if (!Anim) return;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    controller->AddState("Scream", ScreamClip(Creature, frames));
    controller->AddTransition("", "Scream", {{AnimatorCondition::Trigger, AnimTriggerName}});
    controller->AddTransition("Scream", "Idle", {}, true, 1);
    controller->defaultState = "Idle";
    Anim->controller = controller;
    Anim->On("SetSound", [this] { SetSound(Creature.Sound); });
    Anim->On("EndAnim", [this] { EndAnim(); });
}

MapAnimObjectScript* MapAnimObjectScript::Of(const ContactArea& area) { return area.node().GetComponent<MapAnimObjectScript>(); }

std::vector<MapAnimObjectScript*> BuildMapCreatures(Game& game, Node& regionNode, const TravelMap& map, int mapIndex) {
    std::vector<MapAnimObjectScript*> built;
    if (mapIndex < 0 || mapIndex >= map.GetMapsCount()) return built;
    const Vec3 origin = map.Maps[static_cast<std::size_t>(mapIndex)].Position;
    for (const MapCreature& c : map.Creatures) {
        if (c.MapNum != mapIndex + 1) continue;
        Node* n = regionNode.AddChild("Creature_" + std::to_string(c.AnimalNum));
        n->localPosition = {c.Position.x - origin.x, c.Position.y - origin.y};
        auto* area = n->AddComponent<ContactArea>();
        area->radius = c.Radius;
        // The animated pose carries the picture, so the click area stays where the creature rests.
        Node* pose = n->AddChild("Pose");
        pose->AddComponent<CanvasGroup>();
        Node* picture = pose->AddChild("Picture");
        // Pictures are drawn at kMapPixelsPerUnit; the world's y axis points up, the picture's down.
        const float s = c.Scale / kMapPixelsPerUnit;
        picture->localScale = {s, -s};
        auto* img = picture->AddComponent<Image>();
        img->color = Color{0, 0, 0, 0};  // until its picture is found
        img->raycastTarget = false;
        auto* script = n->AddComponent<MapAnimObjectScript>(game);
        script->AnimalNum = c.AnimalNum;
        script->Area = area;
        script->Picture = img;
        script->Creature = c;
        script->Anim = n->AddComponent<Animator>();
        built.push_back(script);
    }
    return built;
}

}  // namespace qm::maps
