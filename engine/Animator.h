// The animator: a named-state machine driven by triggers and bools, whose states play tween clips
// of node properties and call named operations at given clip times (end-of-clip events).
//
// A clip is a set of curves (linear keyframes) over properties of its node or of a child found by
// path: position, rotation, scale, opacity, colour, shown state and sprite frames. Transitions go
// from one state (or from any state) to another when all their conditions hold (a bool is true or
// false, a trigger is set) and, when they have an exit time, once the state's normalized time has
// reached it. A transition is instantaneous; the triggers it used are consumed. Triggers stay set
// until a transition uses them or ResetTrigger clears them.
//
// A repeating curve (`repeat`) cycles through its keys end to end for as long as its state lasts,
// reading the time spent in the state (plus its `offset`) modulo its last key's time. The clip's
// own length and looping do not cut it short, so parts with periods of their own (a swaying lamp,
// a drifting cloud) share one state without jumping when the clip ends or wraps.
//
// A curve marked `fromCurrent` starts from the value its property has when its state is entered
// instead of its first key's value, so a state can fade out whatever the state before it left
// showing, and leave alone what that state had hidden.
//
// Events: `On(name, fn)` registers the operation a clip event names; events fire in time order as
// the clip time passes them (an event at the clip's end fires when the clip reaches its end).
// Disabling the animator (component or node) freezes it; when its node is shown again it restarts
// in the default state with its triggers cleared, as a freshly shown screen expects. Bools persist.
//
// Ownership: controllers are shared, immutable descriptions (many cards share one); each Animator
// keeps its own state and parameters.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"

namespace qm {

enum class AnimProperty { PositionX, PositionY, RotationX, RotationY, RotationZ, ScaleX, ScaleY, Scale, Opacity, ColorR, ColorG, ColorB, Active, SpriteFrame };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    std::string path;  // child path from the animator's node; empty for the node itself
    AnimProperty property = AnimProperty::Opacity;
    std::vector<Keyframe> keys;    // sorted by time
    std::vector<SpritePtr> frames;  // for SpriteFrame: the key value is an index
    bool repeat = false;            // cycles with the state's time; its period is the last key's time
    float offset = 0;               // seconds added to the state's time before a repeating curve reads it
    bool fromCurrent = false;       // the first key's value is the property's value on entering the state
    float Evaluate(float t) const;
    // Evaluate with `first` in place of the first key's value.
    float EvaluateFrom(float first, float t) const;
    // A curve of `property` on the node at `path`, through `keys`.
    static AnimationCurve Of(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
        AnimationCurve c;
        c.path = std::move(path);
        c.property = property;
        c.keys = std::move(keys);
        return c;
    }
    // The value `stateTime` seconds after its state was entered: the clip time, or for a repeating
    // curve the time within its own period.
    float EvaluateAt(float clipTime, double stateTime) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // A linear tween of one property from `from` to `to` over [start, start + duration]; the clip
    // grows to contain it.
    AnimationClip& Tween(std::string path, AnimProperty property, float from, float to, float start, float duration);
    AnimationClip& Event(float time, std::string functionName);
};

struct AnimatorCondition {
    enum Mode { If, IfNot, Trigger } mode = Trigger;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorState& AddState(std::string name, AnimationClip clip = {});
    AnimatorTransition& AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                      bool hasExitTime = false, float exitTime = 1);
    const AnimatorState* FindState(std::string_view name) const;
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) != 0; }
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    // Jumps to a state at a normalized time (0 = start, 1 = end); events before that time do not fire.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentState() const { return _state ? _state->name : _none; }
    bool IsInState(std::string_view name) const { return _state && _state->name == name; }
    float normalizedTime() const;

    void On(const std::string& eventName, std::function<void()> handler) { _handlers[eventName] = std::move(handler); }
    // Applies the current pose and evaluates transitions without advancing time.
    void Evaluate(float dt);

    void OnEnable() override;
    void OnDisable() override { _needsReset = true; }
    void Update() override;

private:
    void Enter(const AnimatorState* s, float time);
    void Apply(float clipTime);
    // The current value of a curve's property on its target (what `fromCurrent` starts from).
    float Read(const AnimationCurve& c) const;
    void FireEvents(float from, float to);

    const AnimatorState* _state = nullptr;
    float _time = 0;
    double _stateTime = 0;
    std::vector<float> _startValues;  // per curve of the state: the value `fromCurrent` starts from  // since the state was entered, never
                                      // wrapped (repeating curves read it)
    bool _justEntered = false;
    bool _needsReset = true;
    std::set<std::string> _triggers;
    std::map<std::string, bool> _bools;
    std::map<std::string, std::function<void()>> _handlers;
    std::set<std::string> _warned;
    static inline const std::string _none;
};

}  // namespace qm
