#include "app/FrameSkip.h"

#include <algorithm>

namespace qm::app {

bool FrameSkip::Draw(const std::vector<RecordingRenderer::Call>& frame, double now, bool urgent) {
    const bool samePlaces =
        frame.size() == _last.size() && std::equal(frame.begin(), frame.end(), _last.begin(), [](const auto& a, const auto& b) {
            return a.kind == b.kind && a.name == b.name && a.canvasBounds == b.canvasBounds;
        });
    const bool sameColours = samePlaces && std::equal(frame.begin(), frame.end(), _last.begin(),
                                                      [](const auto& a, const auto& b) { return a.color == b.color; });
    bool draw = mustDraw || urgent || !sameColours;
    // Allowed a little early, so that a frame clock a hair fast still draws every other frame.
    if (draw && samePlaces && !mustDraw && !urgent && now - _lastDrawn < kFadeInterval - 0.002) draw = false;
    if (!draw) return false;
    _last = frame;
    _lastDrawn = now;
    mustDraw = false;
    return true;
}

}  // namespace qm::app
