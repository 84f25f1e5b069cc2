/*
 * Gathers frame times and formats them with the figures of the renderer it wraps; each printed
 * line empties the collection, so its percentiles cover only the frames since the line before.
 */
#include "app/FrameStatsReport.h"

#include <fmt/format.h>

#include "base/Percentiles.h"

namespace qm::app {

std::string FrameStatsReport::Describe(const DrawFigures& f) {
    return fmt::format("{} draw calls, {} quads, {:.2f} screens blended of {:.2f} covered", f.drawCalls, f.quads, f.blendedScreens,
                       f.coveredScreens);
}

void FrameStatsReport::Frame(double seconds, bool drawn) {
    _times.push_back(seconds);
    if (drawn) ++_drawn;
}

void FrameStatsReport::MaybePrint(double now, std::ostream& out) {
    // Negative until the first call, which only starts the five seconds: the difference below is
    // then 0.
    if (_since < 0) _since = now;
    if (now - _since < 5 || _times.empty()) return;
    const std::size_t frames = _times.size();
    const FrameFigures f = Percentiles(_times);
    out << fmt::format("stats: {} frames in {:.1f} s, {} drawn; frame time p50 {:.2f} ms, p99 {:.2f} ms; last drawn: {}\n", frames,
                       now - _since, _drawn, f.median, f.p99, Describe(_draw.lastFrame()));
    out.flush();
    _times.clear();
    _drawn = 0;
    _since = now;
}

void FrameStatsReport::PrintShot(const std::string& shot, std::ostream& out, const std::function<void()>& redraw) {
    if (_draw.lastFrame().composed > 0 && redraw) {
        out << "composing " << shot << ": " << Describe(_draw.lastFrame()) << "\n";
        // The redraw has to go through renderer(), since the line below reads the last frame's
        // figures afresh.
        redraw();
    }
    out << "stats " << shot << ": " << Describe(_draw.lastFrame()) << "\n";
}

}  // namespace qm::app
