#include "engine/Composition.h"

#include <atomic>
#include <utility>

namespace qm {

namespace {
std::atomic<std::uint64_t> nextKey{1};
}

Composition::Composition() : _key(nextKey++) {}

void Composition::Present(Renderer& to, Renderer& composer, DrawList& list, long long tick, Vec2 canvas, Color clear) {
    if (tick != _latestTick) {
        std::swap(_previous, _latest);
        _latestTick = tick;
    }
    std::swap(_latest, list);
    const bool opaque = clear.a >= 1 || _latest.CoversOpaque(canvas);
    if (opaque && _hasComposed && _latest == _composed && composer.HasTarget(_key)) {
        to.DrawTarget(_key, Color::White(), static_cast<std::uint64_t>(_redraws));
        return;
    }
    if (opaque && _latest == _previous && composer.BeginTarget(_key, clear)) {
        _latest.Replay(composer);
        composer.EndTarget();
        _composed = _latest;
        _hasComposed = true;
        ++_redraws;
        to.DrawTarget(_key, Color::White(), static_cast<std::uint64_t>(_redraws));
        return;
    }
    _latest.Replay(to);
}

}  // namespace qm
