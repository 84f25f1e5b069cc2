// What the frame benches share: this thread's CPU clock, and the median and 99th percentile of a
// run's frame times.
#pragma once

#include <time.h>

#include <algorithm>
#include <vector>

namespace qm::bench {

inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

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

}  // namespace qm::bench
