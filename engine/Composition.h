// Still parts of a frame drawn once into an offscreen picture of the canvas, then drawn as that
// one opaque quad on every frame they stay still: a background's layers, or the whole scene under a
// modal panel with its dimmer. So a still screen draws each pixel about once, whatever its layers.
//
// Whether a part changed is told by its draw calls, recorded each frame and compared with the
// calls it was composed from (the way the window loop tells an unchanged frame): nodes and
// graphics are plain fields that many scripts write, and a comparison can never show a stale
// picture, which a missed dirty mark would.
//
// A part is composed once it has drawn the same for two ticks running; while it changes (a
// cross-fade, drifting fog inside a group) it is drawn directly, since redrawing its picture
// each frame would cost more than drawing its layers. A layer group is composed only when its
// drawing covers the canvas with opaque pixels: a translucent picture of several layers would
// blend differently than the layers themselves. On a renderer without offscreen pictures (the
// headless recorder, a device without render targets) everything is drawn directly.
#pragma once

#include <cstdint>

#include "engine/DrawList.h"
#include "engine/Node.h"

namespace qm {

class Composition {
public:
    Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // Draws the part `list` recorded this frame onto `to` (the list is taken), its picture composed
    // by `composer`: the frame's renderer, which `to` is too unless the part lies inside another
    // part being recorded. `tick` tells frames apart: a frame drawn twice (the window loop's probe,
    // then the real one) is one tick. `clear` is what the picture starts from: the frame's clear
    // colour, opaque, for a part that starts at the bottom of the frame; transparent for a group.
    void Present(Renderer& to, Renderer& composer, DrawList& list, long long tick, Vec2 canvas, Color clear);
    // How often the picture was composed: each time costs the part's own drawing once more.
    int redraws() const { return _redraws; }
    // Forgets the picture, so the next still frame composes it anew.
    void Invalidate() { _composed.Clear(), _hasComposed = false; }

private:
    std::uint64_t _key;
    DrawList _latest, _previous, _composed;
    long long _latestTick = -1;
    bool _hasComposed = false;
    int _redraws = 0;
};

// The base of the two markers below: what the scene composes, and how.
class ComposedPart : public Component {
public:
    Composition composition;
    bool backdrop() const { return _backdrop; }

protected:
    explicit ComposedPart(bool backdrop) : _backdrop(backdrop) { _kind = ComposeKind; }

private:
    friend class Scene;
    bool _backdrop;
    DrawList _list;  // this frame's calls
    std::size_t _ownCalls = 0;  // a backdrop: where its own node's calls begin in `_list`
};

// Composes its node and everything under it (a background's still layers). What moves belongs
// outside it, in a sibling drawn after it.
class ComposedLayers : public ComposedPart {
public:
    ComposedLayers() : ComposedPart(false) {}
};

// On a full-screen dimmer under a modal panel: the dimmer, and everything drawn before it, compose
// into one opaque picture, so only the panels over it blend. The last shown one in drawing order
// is used when several are up. A black dimmer is not drawn at all: what lies under it is drawn
// darkened instead (DrawList::FoldDimmer), so even while the screen under it moves (weather,
// particles) the dimmer costs no blend.
class ComposedBackdrop : public ComposedPart {
public:
    ComposedBackdrop() : ComposedPart(true) {}
};

}  // namespace qm
