// `--stats`: what the frames of a run cost, printed on stderr. A window run prints a line every
// five seconds (frame time median and 99th percentile over the frames since the last line, how
// many were drawn, and the last drawn frame's draw calls, quads and areas); a headless run prints
// the drawing figures of each screenshot's frame, which is what the screen benches read.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/DrawStats.h"

namespace qm::app {

class FrameStatsReport {
public:
    FrameStatsReport(Renderer& inner, TextMeasure& measure) : _draw(&inner, &measure) {}

    // The renderer to draw a frame through, counting it; the canvas it is drawn on.
    Renderer& renderer(Vec2 canvas) {
        _draw.SetCanvas(canvas);
        return _draw;
    }
    // One frame's work took `seconds` (of the loop, without its wait); `drawn`: it was drawn.
    void Frame(double seconds, bool drawn);
    // Prints the window line once `now` is five seconds past the last one.
    void MaybePrint(double now, std::ostream& out);
    // The line of a headless screenshot's frame. A frame that composed still parts anew cost their
    // drawing once more than the frames after it, which draw the cached pictures: its figures go
    // on a "composing" line, and `redraw` draws the same frame again for the still frame's line.
    void PrintShot(const std::string& shot, std::ostream& out, const std::function<void()>& redraw = {});

    static std::string Describe(const DrawFigures& f);

private:
    DrawStatsRenderer _draw;
    std::vector<double> _times;
    int _drawn = 0;
    double _since = -1;
};

}  // namespace qm::app
