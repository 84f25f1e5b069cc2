// Which frames of a played window are drawn. Each frame the scene is walked into a recording
// renderer first (cheap: no pixels), and what it would draw is compared with the frame drawn
// last. A frame that would draw the same picture is not drawn again: the window keeps showing
// it. A frame in which only opacities and tints moved (a cross-fade, a fade-in) is drawn at most
// 30 times a second: a fade looks no different, and its frames, each blending the whole of both
// pictures, are the costliest an idle screen draws. Anything that moves, and any input, is drawn
// at once.
#pragma once

#include <vector>

#include "engine/Headless.h"

namespace qm::app {

struct FrameSkip {
    static constexpr double kFadeInterval = 1.0 / 30;

    bool mustDraw = true;  // the next frame is drawn whatever it shows (first frame, new window size)

    // Whether the frame the probe recorded at `now` is drawn; when it is, it becomes the last.
    // `urgent`: input came, or a screenshot is taken of this frame.
    bool Draw(const std::vector<RecordingRenderer::Call>& frame, double now, bool urgent);

private:
    std::vector<RecordingRenderer::Call> _last;
    double _lastDrawn = -1;
};

}  // namespace qm::app
