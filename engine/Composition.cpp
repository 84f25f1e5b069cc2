#include "engine/Composition.h"

#include <atomic>
#include <utility>

namespace qm {

namespace {
std::atomic<std::uint64_t> nextKey{1};
// How long calls past the composed ones must stay still before the picture is composed anew to
// hold them too: long enough that a part changing now and then does not recompose each time.
constexpr int kSettleTicks = 20;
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

Composition::Composition() : _key(nextKey++) {}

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
