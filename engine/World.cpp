/*
 * Converts points between world, canvas and viewport space, tests circles and boxes for overlap,
 * and moves and draws particles. The camera caches nothing: its conversions read the canvas size
 * again on each call. Areas join the scene's list on waking and leave it through OnDestroy or the
 * destructor. An emitter ages and spawns particles in Update; Draw just reads them.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace qm {

// [SECTION] Camera
void Camera::Awake() {
    if (!scene().mainCamera) scene().mainCamera = this;
}

void Camera::OnDestroy() {
    if (scene().mainCamera == this) scene().mainCamera = nullptr;
}

float Camera::PixelsPerUnit() const {
    const float h = const_cast<Camera*>(this)->scene().canvasSize().y;
    // Canvas height 600 and size 5 give 60; a size of zero or less gives 1 and avoids the
    // division.
    return orthographicSize > 0 ? h / (2 * orthographicSize) : 1;
}

Mat2D Camera::ViewMatrix() const {
    Vec2 canvas = const_cast<Camera*>(this)->scene().canvasSize();
    float ppu = PixelsPerUnit();
    // Applied right to left: on an 800x600 canvas at 60 pixels per unit, camera at the origin,
    // world (1, 1) scales to (60, -60) and lands at (460, 240).
    return Mat2D::Translate(canvas / 2) * Mat2D::ScaleBy({ppu, -ppu}) * Mat2D::Translate(-position);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return ViewMatrix().Apply(world); }
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return ViewMatrix().Inverse().Apply(screen); }

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    Vec2 canvas = const_cast<Camera*>(this)->scene().canvasSize();
    return {screen.x / canvas.x, 1 - screen.y / canvas.y};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
    Vec2 canvas = const_cast<Camera*>(this)->scene().canvasSize();
    return ScreenToWorldPoint({v.x * canvas.x, (1 - v.y) * canvas.y});
}

// [SECTION] Contact areas
void ContactArea::Awake() {
    scene().RegisterArea(this);
    _registered = true;
}

void ContactArea::OnDestroy() {
    if (_registered) scene().UnregisterArea(this);
    _registered = false;
}

ContactArea::~ContactArea() {
    // Covers an area destroyed without OnDestroy; the flag stops a second unregistering, and the
    // node may have no scene by now.
    if (_registered && node().scene()) node().scene()->UnregisterArea(this);
}

bool ContactArea::live() const { return isActiveAndEnabled(); }

Vec2 ContactArea::Center() const {
    Mat2D m = node().SpaceMatrix();
    return m.Apply(offset);
}

namespace {
float Scale(const Node& n) {
    Mat2D m = n.SpaceMatrix();
    // The root of the area factor gives one scale for both axes: 2 by 8 gives 4. fabs keeps a
    // mirrored node's negative determinant out of the root.
    return std::sqrt(std::fabs(m.Determinant()));
}
}  // namespace

bool ContactArea::OverlapPoint(Vec2 p) const {
    Vec2 c = Center();
    float s = Scale(node());
    if (shape == Shape::Circle) return (p - c).SqrMagnitude() <= radius * s * radius * s;
    // The box stays axis-aligned: a rotated node can move its centre but doesn't turn it.
    return std::fabs(p.x - c.x) <= size.x * s / 2 && std::fabs(p.y - c.y) <= size.y * s / 2;
}

bool ContactArea::Overlaps(const ContactArea& o) const { return Placed(*this).Overlaps(Placed(o)); }

// Holds a pointer and a snapshot, so use it while the area lives and before its node moves.
ContactArea::Placed::Placed(const ContactArea& a) : area(&a), center(a.Center()), scale(Scale(a.node())) {}

bool ContactArea::Placed::Overlaps(const Placed& other) const {
    const ContactArea& self = *area;
    const ContactArea& o = *other.area;
    const Vec2 a = center, b = other.center;
    const float sa = scale, sb = other.scale;
    if (self.shape == Shape::Circle && o.shape == Shape::Circle) {
        float r = self.radius * sa + o.radius * sb;
        return (a - b).SqrMagnitude() <= r * r;
    }
    if (self.shape == Shape::Box && o.shape == Shape::Box)
        return std::fabs(a.x - b.x) <= (self.size.x * sa + o.size.x * sb) / 2 && std::fabs(a.y - b.y) <= (self.size.y * sa + o.size.y * sb) / 2;
    // Circle against box: the closest box point to the centre.
    const Placed& circle = self.shape == Shape::Circle ? *this : other;
    const Placed& box = self.shape == Shape::Circle ? other : *this;
    const Vec2 cc = circle.center, bc = box.center;
    const Vec2 half = box.area->size * (box.scale / 2);
    // A centre inside the box clamps to itself, so the distance is 0. With half width 2 at the
    // origin, a circle at (3, 0) gets q = (2, 0) and touches from radius 1 up.
    Vec2 q{Clamp(cc.x, bc.x - half.x, bc.x + half.x), Clamp(cc.y, bc.y - half.y, bc.y + half.y)};
    const float r = circle.area->radius * circle.scale;
    return (cc - q).SqrMagnitude() <= r * r;
}

// [SECTION] Particles
float ParticleEmitter::Random01() {
    // xorshift: cheap, and reproducible from `seed` so screenshots and tests are stable.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return (_state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleEmitter::Play() {
    _playing = true;
    _cycleTime = 0;
    _emitAccumulator = 0;
    // A zero state would make xorshift return zero for ever. Particles already alive are kept.
    _state = seed ? seed : 1;
}

void ParticleEmitter::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleEmitter::OnEnable() { Play(); }

void ParticleEmitter::Update() {
    float dt = static_cast<float>(scene().clock().DeltaTime());
    for (auto& p : _particles) {
        p.age += dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
    if (!_playing) return;
    _cycleTime += dt;
    _emitAccumulator += rate * dt;
    // The fraction carries over: rate 20 and a 0.12 s step add 2.4, so two are born and 0.4 waits.
    while (_emitAccumulator >= 1) {
        _emitAccumulator -= 1;
        // Braces evaluate left to right, so x takes the first draw; swapping draws changes a
        // seed's pattern.
        Vec2 v = velocity + Vec2{(Random01() * 2 - 1) * spread.x, (Random01() * 2 - 1) * spread.y};
        // The extra draws come only with their features, so an emitter without them keeps the
        // pattern its seed always gave.
        Vec2 pos;
        if (emitFromRect) {
            RectF rect = node().LocalRect();
            pos = {rect.x + Random01() * rect.w, rect.y + Random01() * rect.h};
        }
        float size = particleSize;
        if (sizeSpread > 0) size = std::max(0.f, size + (Random01() * 2 - 1) * sizeSpread);
        _particles.push_back({pos, v, 0, size});
    }
    if (_cycleTime >= duration) {
        if (loop) _cycleTime -= duration;
        else _playing = false;  // the cycle ends; live particles fade out on their own
    }
}

float ParticleEmitter::Opacity(float age) const {
    float out = fadeOut < 0 ? lifetime : std::min(fadeOut, lifetime);
    // With lifetime 4 and fadeOut 1, age 3.5 gives 0.5; a zero fade-out leaves it opaque until
    // removal.
    float a = out > 0 ? Clamp01((lifetime - age) / out) : 1;
    if (fadeIn > 0) a *= Clamp01(age / fadeIn);
    return a;
}

void ParticleEmitter::Draw(Renderer& r, const Mat2D& m, float alpha) {
    for (auto& p : _particles) {
        Color c = color;
        c.a *= alpha * Opacity(p.age);
        r.DrawSprite(sprite.get(), {p.pos.x - p.size / 2, p.pos.y - p.size / 2, p.size, p.size}, m, c);
    }
}

}  // namespace qm
