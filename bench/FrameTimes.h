// What the frame benches share: this thread's CPU clock, and the median and 99th percentile of a
// run's frame times.
#pragma once

#include <time.h>

#include "base/Percentiles.h"

namespace qm::bench {

inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

using qm::FrameFigures;
using qm::Percentiles;

}  // namespace qm::bench
