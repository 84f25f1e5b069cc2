// The median and 99th percentile of a run of frame times, as the frame reports and benches give
// them.
#pragma once

#include <algorithm>
#include <vector>

namespace qm {

struct FrameFigures {
    double median = 0, p99 = 0;  // milliseconds
};

// `seconds` holds one time per frame; it is sorted in place.
inline FrameFigures Percentiles(std::vector<double>& seconds) {
    if (seconds.empty()) return {};
    std::sort(seconds.begin(), seconds.end());
    const std::size_t last = seconds.size() - 1;
    return {seconds[seconds.size() / 2] * 1000,
            seconds[std::min(last, static_cast<std::size_t>(static_cast<double>(seconds.size()) * 0.99))] * 1000};
}

}  // namespace qm
