// World space: the orthographic camera, 2D contact areas and particle emitters.
//
// World units are y-up. A node marked `worldRoot` is placed by the scene's main camera: the camera
// maps world point `position` to the canvas centre, with `orthographicSize` world units from the
// centre to the top edge. Screen points here are canvas points (logical pixels, y down); viewport
// points run 0..1 from the bottom-left corner, as they do for a camera.
//
// Contact areas (circles and boxes) report enter and leave to the components of their node once
// per fixed step, for every pair that starts or stops overlapping. Particles are simple points
// with a velocity and a life, drawn as small squares or the emitter's sprite; they are born at the
// node's pivot, or anywhere in its rect, and fade out over their life or its last seconds.
//
// Ownership: all three are components owned by their node; the scene keeps plain pointers to the
// areas, which unregister themselves.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Widgets.h"

namespace qm {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view height, world units
    Vec2 position;               // world point at the canvas centre

    void Awake() override;
    void OnDestroy() override;

    // canvas <- world
    Mat2D ViewMatrix() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    float PixelsPerUnit() const;
};

class ContactArea : public Component {
public:
    enum class Shape { Circle, Box };
    Shape shape = Shape::Circle;
    float radius = 0.5f;  // circle, world units
    Vec2 size{1, 1};      // box, world units
    Vec2 offset;

    void Awake() override;
    void OnDestroy() override;
    ~ContactArea() override;

    // The area's centre in world space (its node's world position plus the offset, scaled).
    Vec2 Center() const;
    bool OverlapPoint(Vec2 world) const;
    bool Overlaps(const ContactArea& other) const;
    bool live() const;

    // An area with its centre and scale worked out once, so that a step testing every pair walks
    // each node's transforms once instead of once per pair.
    struct Placed {
        explicit Placed(const ContactArea& a);
        bool Overlaps(const Placed& other) const;
        const ContactArea* area;
        Vec2 center;
        float scale;
    };

private:
    bool _registered = false;
};

class ParticleEmitter : public Graphic {
public:
    ParticleEmitter() = default;
    bool loop = true;         // keeps emitting; switching it off lets the current cycle finish
    float duration = 1;       // seconds per emission cycle
    float rate = 20;          // particles per second
    float lifetime = 1;       // seconds
    Vec2 velocity{0, -60};    // canvas pixels per second
    Vec2 spread{30, 30};      // random velocity added in +-spread
    float particleSize = 8;
    float sizeSpread = 0;  // random size added in +-sizeSpread
    // Born at random points of the node's rect rather than at its pivot: a stretched node makes a
    // band (snow across the top edge, embers along the bottom).
    bool emitFromRect = false;
    float fadeIn = 0;    // seconds from birth to full opacity
    float fadeOut = -1;  // the last seconds of life fade out; below 0 the whole life does
    SpritePtr sprite;
    unsigned seed = 1;

    bool isPlaying() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    void Play();
    void Stop(bool clear = false);

    void OnEnable() override;
    void Update() override;
    void Draw(Renderer& r, const Mat2D& m, float alpha) override;
    bool RaycastHit(Vec2) const override { return false; }

private:
    struct Particle {
        Vec2 pos, vel;
        float age = 0;
        float size = 0;
    };
    float Random01();
    float Opacity(float age) const;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _cycleTime = 0;
    float _emitAccumulator = 0;
    unsigned _state = 1;
};

}  // namespace qm
