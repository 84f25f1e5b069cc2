#include "engine/Composition.h"

#include <atomic>
#include <utility>

#include "engine/DamagedArea.h"

namespace qm {

namespace {
std::atomic<std::uint64_t> nextKey{1};
// How long calls past the composed ones must stay still before the picture is composed anew to
// hold them too: long enough that a part changing now and then does not recompose each time.
constexpr int kSettleTicks = 20;
// Above this share of the canvas changed, a frame is drawn whole (its still part from its
// picture): redrawing that much into the frame's picture and copying it costs more.
constexpr float kMostDamaged = 0.5f;
// Below this many canvases covered, a frame costs little more than copying its picture would, and
// is drawn whole: measured with Mesa's software OpenGL, a screen of embers over a background under
// cards (1.7 canvases) draws faster whole, the same under the book's page (2.5) in places.
constexpr float kWorthRedrawing = 2.f;
// Plays the calls of `list` from `begin` on, each faded by `opacity`.
void ReplayFaded(const DrawList& list, Renderer& to, std::size_t begin, float opacity) {
    if (opacity >= 1) {
        list.Replay(to, begin);
        return;
    }
    DrawList faded = list;
    faded.Fade(opacity);
    faded.Replay(to, begin);
}
}  // namespace

Composition::Composition() : _key(nextKey++), _canvasKey(nextKey++) {}

bool Composition::DrawDamaged(Renderer& to, Vec2 canvas, Color clear) {
    // The window loop's probe records the frame first, on a renderer without pictures: the frame's
    // picture stays for the real drawing after it.
    if (!to.RedrawsInPlaces()) return false;
    if (CoveredShare(_latest, canvas) < kWorthRedrawing) {
        _hasCanvas = false;
        return false;
    }
    if (_hasCanvas && to.HasTarget(_canvasKey)) {
        const std::vector<RectF> damaged = DamagedArea(_canvas, _latest, canvas);
        if (AreaShare(damaged, canvas) > kMostDamaged) {
            // Drawn whole from here: the picture is let go, and one is drawn anew once the
            // frame changes in small places again.
            _hasCanvas = false;
            return false;
        }
        if (!damaged.empty()) {
            if (!to.ResumeTarget(_canvasKey)) return false;
            const bool opaque = _latest.CoversOpaque(canvas);
            for (const RectF& r : damaged) RedrawInside(_latest, to, r, clear, opaque);
            to.EndTarget();
            _canvas = _latest;
            ++_canvasVersion;
        }
    } else {
        // Worth a picture of the frame once the frame changes in small places only; a frame that
        // stays still is the still part's picture already.
        const std::vector<RectF> damaged = DamagedArea(_previous, _latest, canvas);
        if (damaged.empty() || AreaShare(damaged, canvas) > kMostDamaged || !to.BeginTarget(_canvasKey, clear)) return false;
        _latest.Replay(to);
        to.EndTarget();
        _canvas = _latest;
        _hasCanvas = true;
        ++_canvasVersion;
    }
    to.DrawTarget(_canvasKey, Color::White(), _canvasVersion);
    return true;
}

void Composition::Present(Renderer& to, Renderer& composer, DrawList& list, long long tick, Vec2 canvas, Color clear, float opacity) {
    const Color tint{1, 1, 1, opacity};
    const bool newTick = tick != _latestTick;
    if (newTick) {
        std::swap(_previous, _latest);
        _latestTick = tick;
    }
    std::swap(_latest, list);
    const std::size_t still = _latest.CommonPrefix(_previous);
    const std::size_t held = _composed.calls().size();
    const bool current = _hasComposed && _latest.CommonPrefix(_composed) == held;
    if (newTick) _settling = current && still > held ? _settling + 1 : 0;
    if (redrawChangedPlaces && clear.a >= 1 && opacity >= 1 && &to == &composer && DrawDamaged(to, canvas, clear)) return;
    const bool valid = current && composer.HasTarget(_key);
    const std::size_t compose = !valid || _settling >= kSettleTicks ? still : 0;
    if (compose > 0 && _latest.Blends(compose) && (clear.a >= 1 || _latest.CoversOpaque(canvas, compose)) &&
        composer.BeginTarget(_key, clear)) {
        DrawList part = _latest.Prefix(compose);
        part.Replay(composer);
        composer.EndTarget();
        _composed = std::move(part);
        _hasComposed = true;
        _settling = 0;
        ++_redraws;
        to.DrawTarget(_key, tint, static_cast<std::uint64_t>(_redraws));
        ReplayFaded(_latest, to, compose, opacity);
        return;
    }
    if (valid) {
        to.DrawTarget(_key, tint, static_cast<std::uint64_t>(_redraws));
        ReplayFaded(_latest, to, held, opacity);
        return;
    }
    ReplayFaded(_latest, to, 0, opacity);
}

}  // namespace qm
