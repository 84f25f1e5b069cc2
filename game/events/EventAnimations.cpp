#include "game/events/EventAnimations.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qm::events {

using C = AnimatorCondition;

namespace {
// One curve through several keys (Tween makes two-key curves only, and a second Tween of the same
// property would override the first over the whole clip).
void Keys(AnimationClip& clip, const char* path, AnimProperty property, std::vector<Keyframe> keys) {
    AnimationCurve c;
    c.path = path;
    c.property = property;
    c.keys = std::move(keys);
    clip.length = std::max(clip.length, c.keys.back().time);
    clip.curves.push_back(std::move(c));
}
// The animator may leave a state by exit time a hair before the clip's last instant, which would
// skip an event placed exactly at the end. Every clip holds its last pose one short beat longer,
// so its end event always fires before the state is left.
AnimationClip Settled(AnimationClip clip) {
    clip.length += 0.02f;
    return clip;
}
}  // namespace

std::shared_ptr<const AnimatorController> CardController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Opened");
        AnimationClip close;
        close.Tween("", AnimProperty::RotationY, 0, 90, 0, CardTurnTime).Event(CardTurnTime, "ChangeCard1");
        c->AddState("Closing", Settled(close));
        c->AddState("Closed");
        AnimationClip open;
        open.Tween("", AnimProperty::RotationY, 90, 0, 0, CardTurnTime).Event(CardTurnTime, "ChangeCard2");
        c->AddState("Opening", Settled(open));
        c->AddTransition("Opened", "Closing", {{C::Trigger, "Close"}});
        // A card dealt edge-on by code sits in the rest state with "Closed" set: "Open" turns it back.
        c->AddTransition("Opened", "Opening", {{C::Trigger, "Open"}, {C::If, "Closed"}});
        c->AddTransition("Closing", "Closed", {}, true, 1);
        c->AddTransition("Closed", "Opening", {{C::Trigger, "Open"}});
        c->AddTransition("Opening", "Opened", {}, true, 1);
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> ScrollController(const char* paper) {
    auto c = std::make_shared<AnimatorController>();
    const float half = ScrollCloseTime;
    // The text fades with the paper: squashed glyphs on a rolled scroll read as noise.
    const std::string text = std::string(paper) + "/" + ScrollTextName;
    AnimationClip closed;
    closed.Tween(paper, AnimProperty::ScaleY, 0.04f, 0.04f, 0, 0.01f);
    closed.Tween(text, AnimProperty::Opacity, 0, 0, 0, 0.01f);
    c->AddState("Closed", closed);
    AnimationClip opening;
    opening.Event(0, "Open").Event(0, "SetEvent");
    opening.Tween(paper, AnimProperty::ScaleY, 0.04f, 1, 0, ScrollOpenTime).Event(ScrollOpenTime, "Opened");
    Keys(opening, text.c_str(), AnimProperty::Opacity, {{0, 0}, {ScrollOpenTime * 0.5f, 0}, {ScrollOpenTime, 1}});
    c->AddState("Opening", Settled(opening));
    c->AddState("Opened");
    AnimationClip closing;
    closing.Tween(paper, AnimProperty::ScaleY, 1, 0.04f, 0, half);
    closing.Tween(text, AnimProperty::Opacity, 1, 0, 0, half * 0.5f);
    c->AddState("Closing", closing);
    // Rolls up, changes the text out of sight, and unrolls.
    AnimationClip scroll;
    scroll.Event(0, "Open");
    Keys(scroll, paper, AnimProperty::ScaleY, {{0, 1}, {half, 0.04f}, {half + ScrollOpenTime, 1}});
    Keys(scroll, text.c_str(), AnimProperty::Opacity,
         {{0, 1}, {half * 0.5f, 0}, {half + ScrollOpenTime * 0.5f, 0}, {half + ScrollOpenTime, 1}});
    scroll.Event(half, "SetEvent").Event(half + ScrollOpenTime, "Opened");
    c->AddState("Scroll", Settled(scroll));

    // A "Scroll" that comes with closing is consumed by the closing, so it never rolls the next
    // opening a second time.
    c->AddTransition("Opened", "Closing", {{C::IfNot, "Open"}, {C::Trigger, "Scroll"}});
    c->AddTransition("Opened", "Closing", {{C::IfNot, "Open"}});
    c->AddTransition("Opened", "Scroll", {{C::If, "Open"}, {C::Trigger, "Scroll"}});
    c->AddTransition("Closed", "Closed", {{C::Trigger, "Scroll"}}).canTransitionToSelf = true;
    c->AddTransition("Closed", "Opening", {{C::If, "Open"}});
    c->AddTransition("Opening", "Opened", {}, true, 1);
    c->AddTransition("Closing", "Closed", {}, true, 1);
    c->AddTransition("Scroll", "Opened", {}, true, 1);
    return c;
}

std::shared_ptr<const AnimatorController> HeroPanelController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        const float half = ScrollCloseTime;
        c->AddState("Closed");
        AnimationClip opening;
        opening.Tween("", AnimProperty::RotationY, 90, 0, 0, ScrollOpenTime);
        c->AddState("Opening", Settled(opening));
        c->AddState("Opened");
        AnimationClip closing;
        closing.Tween("", AnimProperty::RotationY, 0, 90, 0, half);
        c->AddState("Closing", closing);
        AnimationClip scroll;
        Keys(scroll, "", AnimProperty::RotationY, {{0, 0}, {half, 90}, {half + ScrollOpenTime, 0}});
        scroll.Event(half, "Swap");
        c->AddState("Scroll", Settled(scroll));
        c->AddTransition("Opened", "Closing", {{C::IfNot, "Open"}, {C::Trigger, "Scroll"}});
        c->AddTransition("Opened", "Closing", {{C::IfNot, "Open"}});
        c->AddTransition("Opened", "Scroll", {{C::If, "Open"}, {C::Trigger, "Scroll"}});
        c->AddTransition("Closed", "Closed", {{C::Trigger, "Scroll"}}).canTransitionToSelf = true;
        c->AddTransition("Closed", "Opening", {{C::If, "Open"}});
        c->AddTransition("Opening", "Opened", {}, true, 1);
        c->AddTransition("Closing", "Closed", {}, true, 1);
        c->AddTransition("Scroll", "Opened", {}, true, 1);
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> BookButtonController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle");
        AnimationClip pulse;
        const float t = BookPulseTime;
        Keys(pulse, "", AnimProperty::Scale, {{0, 1}, {t * 0.3f, 1.25f}, {t * 0.6f, 0.95f}, {t, 1}});
        c->AddState("NewRecord", Settled(pulse));
        // A second record during the pulse starts it again.
        c->AddTransition("Idle", "NewRecord", {{C::Trigger, "NewRecord"}});
        c->AddTransition("NewRecord", "NewRecord", {{C::Trigger, "NewRecord"}}).canTransitionToSelf = true;
        c->AddTransition("NewRecord", "Idle", {}, true, 1);
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> BigCardController() {
    static auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        AnimationClip appear;
        Keys(appear, "", AnimProperty::Scale, {{0, 0}, {BigCardAppearTime * 0.8f, 1.06f}, {BigCardAppearTime, 1}});
        appear.Event(BigCardAppearTime, "CardOpened");
        c->AddState("Appear", Settled(appear));
        c->AddState("Shown");
        AnimationClip close;
        close.Tween("", AnimProperty::Scale, 1, 0, 0, BigCardCloseTime).Event(BigCardCloseTime, "CardClosed");
        c->AddState("Closing", Settled(close));
        c->AddState("Gone");
        c->AddTransition("Appear", "Shown", {}, true, 1);
        c->AddTransition("Shown", "Closing", {{C::Trigger, "Close"}});
        c->AddTransition("Closing", "Gone", {}, true, 1);
        return c;
    }();
    return controller;
}

}  // namespace qm::events
