/*
 * Places a map's decorations and gives them their looping animation. BuildMapDecorations creates
 * the nodes with transparent pictures and fills in the script's fields, so Start must run after
 * it: Start loads the frames, shows the first and builds the clip the animator plays.
 */
#include "game/maps/MapDecorationScript.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/Widgets.h"
#include "game/Game.h"
#include "game/endings/AnimRandomFrameScript.h"
#include "game/shell/GameCanvas.h"

namespace qm::maps {

void MapDecorationScript::Start() {
    GameCanvas* canvas = CanvasOf(*_game);
    std::vector<SpritePtr> frames;
    // A frame that is not found keeps its place as null, so the later frame numbers still match.
    for (const auto& name : Decoration.Frames) frames.push_back(canvas ? canvas->GetSprite(name) : nullptr);
    if (!Picture || frames.empty() || !frames[0]) return;  // check names a missing picture
    Picture->sprite = frames[0];
    Picture->color = Color::White();
    Picture->SetNativeSize();
    // A single frame stays a still picture; going on would also make steps zero and divide by it.
    if (!Anim || frames.size() < 2) return;
    // There and back: 0, 1, ... n-1, ... 1, each frame held for an equal share of the period.
    const int n = static_cast<int>(frames.size());
    // Four frames give 6 steps showing 0, 1, 2, 3, 2, 1; a period of 3 holds each for 0.5.
    const int steps = 2 * (n - 1);
    const float step = Decoration.Period / static_cast<float>(steps);
    AnimationCurve sway = AnimationCurve::Of("", AnimProperty::SpriteFrame, {});
    for (int k = 0; k < steps; ++k) sway.keys.push_back({k * step, static_cast<float>(k < n ? k : steps - k)});
    // Ends the clip on frame 0, where the loop begins again.
    sway.keys.push_back({Decoration.Period, 0});
    sway.frames = std::move(frames);
    AnimationClip clip;
    clip.length = Decoration.Period;
    clip.loop = true;
    clip.curves.push_back(std::move(sway));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Sway", std::move(clip));
    controller->defaultState = "Sway";
    Anim->controller = controller;
    // Comes last, once the animator has a controller to restart.
    if (OutOfStep) OutOfStep->Restart();
}

std::vector<MapDecorationScript*> BuildMapDecorations(Game& game, Node& regionNode, const TravelMap& map, int mapIndex) {
    std::vector<MapDecorationScript*> built;
    if (mapIndex < 0 || mapIndex >= map.GetMapsCount()) return built;
    const Vec3 origin = map.Maps[static_cast<std::size_t>(mapIndex)].Position;
    int index = 0;
    for (const MapDecoration& d : map.Decorations) {
        // MapNum counts from 1 and mapIndex from 0: index 0 takes the decorations numbered 1.
        if (d.MapNum != mapIndex + 1) continue;
        Node* n = regionNode.AddChild("Decoration_" + std::to_string(++index));
        // Decorations are given in world coordinates, the node's position relative to its region.
        n->localPosition = {d.Position.x - origin.x, d.Position.y - origin.y};
        // Pictures are drawn at kMapPixelsPerUnit; the world's y axis points up, the picture's down.
        const float s = d.Scale / kMapPixelsPerUnit;
        n->localScale = {s, -s};
        auto* img = n->AddComponent<Image>();
        img->color = Color{0, 0, 0, 0};  // until its picture is found
        img->raycastTarget = false;
        auto* script = n->AddComponent<MapDecorationScript>(game);
        script->Decoration = d;
        script->Picture = img;
        script->Anim = n->AddComponent<Animator>();
        script->OutOfStep = n->AddComponent<AnimRandomFrameScript>(game);
        built.push_back(script);
    }
    return built;
}

}  // namespace qm::maps
