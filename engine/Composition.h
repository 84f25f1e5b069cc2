// Still parts of a frame drawn once into an offscreen picture of the canvas, then drawn as that
// one opaque quad on every frame they stay still. So a still screen draws each pixel about once,
// whatever its layers.
//
// The scene gathers each frame's draw calls and keeps, from the bottom up, the calls that have not
// changed since the last tick in one picture: the backgrounds, and with them whatever lies still
// over them; the calls above the first one that changed are drawn directly. Whether a call changed
// is told by comparing the calls (as the window loop tells an unchanged frame): nodes and graphics
// are plain fields that many scripts write, and a comparison can never show a stale picture,
// which a missed dirty mark would. Calls that come to rest above the picture join it once they
// have been still for a moment, so a part that changes now and then does not recompose each time.
//
// Two markers help it. ComposedLayers keeps a layer group's still layers in a picture of their own,
// so they stay cached even while something drawn under the group changes. ComposedBackdrop, on a
// modal panel's full-screen black dimmer, folds the dimmer into the calls under it: they are drawn
// darkened, the same picture without the dimmer's blend over the whole screen, so under a panel
// only the panel blends, even while the screen under it moves (weather, particles).
//
// A group is composed only when its still part covers the canvas with opaque pixels: a
// translucent picture of several layers would blend differently than the layers themselves. On a
// renderer without offscreen pictures (the headless recorder, a device without render targets)
// everything is drawn directly.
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
    // `opacity` fades the part as a whole: its picture is drawn at that opacity. Drawn directly, its
    // calls are each faded by it, the picture a group of layers gives without one.
    void Present(Renderer& to, Renderer& composer, DrawList& list, long long tick, Vec2 canvas, Color clear, float opacity = 1);
    // How often the picture was composed: each time costs the part's own drawing once more.
    int redraws() const { return _redraws; }
    // A part that starts at the bottom of the frame, changed in small places only, is redrawn in
    // those places over a picture of it kept from the frame before.
    bool redrawChangedPlaces = true;

private:
    // A frame in which only small places changed is drawn into a picture of the whole frame kept
    // from the last one, redrawn only in those places, and copied to the screen as one quad.
    bool DrawDamaged(Renderer& to, Vec2 canvas, Color clear);

    std::uint64_t _key, _canvasKey;
    DrawList _canvas;  // what the frame's picture holds
    bool _hasCanvas = false;
    std::uint64_t _canvasVersion = 0;
    DrawList _latest, _previous, _composed;
    long long _latestTick = -1;
    int _settling = 0;  // ticks the calls past the composed ones have been still
    bool _hasComposed = false;
    int _redraws = 0;
};

// The base of the two markers below, which the scene finds without casting each component.
class ComposedPart : public Component {
public:
    bool backdrop() const { return _backdrop; }

protected:
    explicit ComposedPart(bool backdrop) : _backdrop(backdrop) { _kind = ComposeKind; }

private:
    bool _backdrop;
};

// Composes the still part of its node and everything under it (a background's layers).
class ComposedLayers : public ComposedPart {
public:
    ComposedLayers() : ComposedPart(false) {}
    Composition composition;

private:
    friend class Scene;
    DrawList _list;  // this frame's calls
};

// On a full-screen black dimmer: the calls drawn before it are darkened instead of being dimmed
// by a blend over the whole screen. Any other dimmer is drawn as it is.
class ComposedBackdrop : public ComposedPart {
public:
    ComposedBackdrop() : ComposedPart(true) {}
};

}  // namespace qm
