/*
 * Plays an Animator's current state: samples its clip into node properties, fires the events the
 * step passed, then picks a transition. Update scales the frame time and hands it to Evaluate,
 * which works in a fixed order: pending reset, pose, events, transitions. `_state` points into the
 * controller's `states` vector, so that vector must not grow or be replaced while an Animator
 * plays from it. Event handlers run in the middle of Evaluate and may call Play, so Evaluate
 * compares the state after firing and stops if it changed.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace qm {

// Clamps outside the key range and interpolates linearly inside it: keys (0, 0) and (2, 10) give
// 2.5 at t = 0.5. The scan takes the first key at or after t, so it depends on the keys being
// sorted.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            // Frame indices and shown flags are held until the next key's time, as a value between
            // two of them means nothing.
            if (property == AnimProperty::SpriteFrame || property == AnimProperty::Active || span <= 0) return t < b.time ? a.value : b.value;
            return Lerp(a.value, b.value, (t - a.time) / span);
        }
    // Ordinary times have returned by now; a NaN time, which fails every comparison, ends here.
    return keys.back().value;
}

// Each call adds a separate curve, and Apply writes curves in order, so of two tweens on the same
// property and path the later one wins at all times, even before its start, when it yields its own
// `from`. With a duration of 0 both keys share a time: Evaluate gives `from` at that time and `to`
// after it.
AnimationClip& AnimationClip::Tween(std::string path, AnimProperty property, float from, float to, float start, float duration) {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = property;
    c.keys = {{start, from}, {start + duration, to}};
    curves.push_back(std::move(c));
    length = std::max(length, start + duration);
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string fn) {
    events.push_back({time, std::move(fn)});
    // Stable, so events at the same time fire in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    length = std::max(length, time);
    return *this;
}

// The returned reference, like a pointer from FindState, holds only until the next AddState, which
// may move the vector's elements.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip clip) {
    states.push_back({std::move(name), std::move(clip), 1});
    return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                                      bool hasExitTime, float exitTime) {
    transitions.push_back({std::move(from), std::move(to), std::move(conditions), hasExitTime, exitTime, false});
    return transitions.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// A bool that was never set reads as false, so an IfNot condition on it holds.
bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

float Animator::normalizedTime() const {
    // A state without length counts as finished, so a transition with an exit time of up to 1 can
    // leave it at once.
    if (!_state || _state->clip.length <= 0) return _state ? 1.f : 0.f;
    return _time / _state->clip.length;
}

// Leaves the nodes untouched: the new pose shows only once Apply runs.
void Animator::Enter(const AnimatorState* s, float time) {
    _state = s;
    _time = time;
    _justEntered = true;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller) return;
    const AnimatorState* s = controller->FindState(state);
    if (!s) {
        scene().log().Warning("Animator: no state " + state + " on " + node().name);
        return;
    }
    // Drops a pending reset, which would otherwise replace this state with the default one on the
    // next Evaluate.
    _needsReset = false;
    Enter(s, normalizedTime * s->clip.length);
    _justEntered = false;  // events before the start point do not fire
    Apply(_time);
}

// Also called from Evaluate, which covers a controller assigned after the component was enabled.
// Triggers set before the reset runs are lost; an unknown default state name falls back to the
// first state.
void Animator::OnEnable() {
    if (!_needsReset || !controller || controller->states.empty()) return;
    _needsReset = false;
    _triggers.clear();
    const AnimatorState* s = controller->defaultState.empty() ? &controller->states.front() : controller->FindState(controller->defaultState);
    Enter(s ? s : &controller->states.front(), 0);
}

void Animator::Update() { Evaluate(static_cast<float>(scene().clock().DeltaTime()) * speed); }

void Animator::FireEvents(float from, float to) {
    // (from, to], and [from, to] right after entering so that events at 0 fire.
    for (auto& e : _state->clip.events) {
        // The open lower bound keeps an event at the previous step's end from firing twice.
        bool inside = (e.time > from || (_justEntered && e.time >= from)) && e.time <= to;
        if (!inside) continue;
        auto it = _handlers.find(e.functionName);
        // A missing receiver is logged once per event name, not on every pass of a loop.
        if (it != _handlers.end() && it->second) it->second();
        else if (_warned.insert(e.functionName).second)
            scene().log().Warning("Animator: no receiver for event " + e.functionName + " on " + node().name);
        if (!_state) return;
    }
}

void Animator::Evaluate(float dt) {
    if (!controller || controller->states.empty()) return;
    if (_needsReset) OnEnable();
    if (!_state) return;
    const AnimatorState* before = _state;
    const AnimationClip& clip = _state->clip;
    float from = _time;
    float to = _time + dt * _state->speed;
    // The pose is applied first, so that an event sees the pose of its own time.
    if (clip.length > 0 && clip.loop) {
        // Wrapped in a copy, because `to` must keep its full value to count the passes below. With
        // length 1, from 0.9 and to 2.3, the pose is taken at 0.3 and events fire over (0.9, 1],
        // [0, 1] and [0, 0.3].
        float wrapped = to;
        while (wrapped >= clip.length) wrapped -= clip.length;
        Apply(wrapped);
        // Fire the events of every pass.
        while (to >= clip.length && _state == before) {
            FireEvents(from, clip.length);
            // Makes the next pass include its lower bound, so events at time 0 fire on each wrap.
            _justEntered = true;
            from = 0;
            to -= clip.length;
        }
        // A handler moved to another state: its time and entry flag are already set and must not
        // be overwritten here.
        if (_state != before) return;
        FireEvents(from, to);
        if (_state != before) return;
        _time = to;
    } else {
        // A clip that does not loop holds at its end, and one without length stays at 0.
        to = std::min(to, std::max(clip.length, 0.f));
        // Within the exit-time tolerance of the end counts as the end: otherwise an exit-time
        // transition could leave a clip whose rounded time stopped just short of it, and the
        // events at its end would never fire.
        if (clip.length > 0 && to + 1e-6f * clip.length >= clip.length) to = clip.length;
        Apply(to);
        if (to > from || _justEntered) FireEvents(from, to);
        if (_state != before) return;
        _time = to;
    }
    _justEntered = false;

    float nt = normalizedTime();
    // The first transition in list order that passes is taken, at most one per call.
    for (auto& tr : controller->transitions) {
        if (!tr.from.empty() && tr.from != _state->name) continue;
        // Without this, an any-state transition on a bool that stays true would restart its own
        // target on every update.
        if (tr.from.empty() && tr.to == _state->name && !tr.canTransitionToSelf) continue;
        if (tr.hasExitTime && nt + 1e-6f < tr.exitTime) continue;
        bool ok = true;
        for (auto& c : tr.conditions) {
            if (c.mode == AnimatorCondition::Trigger) ok = ok && IsTriggerSet(c.parameter);
            else if (c.mode == AnimatorCondition::If) ok = ok && GetBool(c.parameter);
            else ok = ok && !GetBool(c.parameter);
        }
        if (!ok) continue;
        if (tr.conditions.empty() && !tr.hasExitTime) continue;  // would fire forever
        // Triggers are consumed only after all conditions held, so a transition that fails leaves
        // them set for another.
        for (auto& c : tr.conditions)
            if (c.mode == AnimatorCondition::Trigger) _triggers.erase(c.parameter);
        const AnimatorState* next = controller->FindState(tr.to);
        if (next) {
            // Applying the first pose right away keeps the old state's last pose from showing
            // until the next update.
            Enter(next, 0);  // its events at time 0 fire on the next update
            Apply(0);
        }
        break;
    }
}

void Animator::Apply(float t) {
    if (!_state) return;
    for (auto& c : _state->clip.curves) {
        // Looked up on each call, so children may come and go; a curve whose child is absent is
        // skipped.
        Node* target = c.path.empty() ? &node() : node().Find(c.path);
        if (!target) continue;
        float v = c.Evaluate(t);
        switch (c.property) {
            case AnimProperty::PositionX: target->localPosition.x = v; break;
            case AnimProperty::PositionY: target->localPosition.y = v; break;
            case AnimProperty::RotationX: target->localRotation.x = v; break;
            case AnimProperty::RotationY: target->localRotation.y = v; break;
            case AnimProperty::RotationZ: target->localRotation.z = v; break;
            case AnimProperty::ScaleX: target->localScale.x = v; break;
            case AnimProperty::ScaleY: target->localScale.y = v; break;
            case AnimProperty::Scale: target->localScale = {v, v}; break;
            case AnimProperty::Opacity:
                // A CanvasGroup takes precedence; the graphic's own alpha is written only when the
                // node has no group.
                if (auto* g = target->GetComponent<CanvasGroup>()) g->alpha = v;
                else if (auto* gr = target->GetComponent<Graphic>()) gr->color.a = v;
                break;
            case AnimProperty::ColorR:
                if (auto* gr = target->GetComponent<Graphic>()) gr->color.r = v;
                break;
            case AnimProperty::ColorG:
                if (auto* gr = target->GetComponent<Graphic>()) gr->color.g = v;
                break;
            case AnimProperty::ColorB:
                if (auto* gr = target->GetComponent<Graphic>()) gr->color.b = v;
                break;
            case AnimProperty::Active:
                // The animator's own node is left alone: hiding it would freeze the animator,
                // which could then not show it again.
                if (target != &node()) target->SetActive(v >= 0.5f);
                break;
            case AnimProperty::SpriteFrame:
                if (auto* img = target->GetComponent<Image>()) {
                    // An index outside `frames` keeps the sprite already shown.
                    int i = static_cast<int>(v);
                    if (i >= 0 && i < static_cast<int>(c.frames.size())) img->sprite = c.frames[i];
                }
                break;
        }
    }
}

}  // namespace qm
