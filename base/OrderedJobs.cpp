/*
 * Workers and waiting consumers claim jobs through RunNext, which advances the shared index _next.
 * Finished jobs are marked in _done under _mutex. Wait sleeps on that mark only when no job up to
 * its own is left to claim.
 */
#include "base/OrderedJobs.h"

#include <algorithm>
#include <system_error>

namespace qm {

OrderedJobs::OrderedJobs(std::vector<std::function<void()>> jobs, unsigned threads, ThreadRun run)
    : _jobs(std::move(jobs)), _done(_jobs.size(), 0) {
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, _jobs.size()));
    for (unsigned t = 0; t < threads; ++t) {
        try {
            _threads.emplace_back([this, run] {
                std::function<void()> work = [this] {
                    while (RunNext(_jobs.size())) {
                    }
                };
                if (run)
                    run(work);
                else
                    work();
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the consumers run the rest
        }
    }
}

OrderedJobs::~OrderedJobs() {
    // An empty list would make size() - 1 wrap around. Wait covers the last job; the joins cover
    // earlier ones still running on workers.
    if (!_jobs.empty()) Wait(_jobs.size() - 1);
    for (auto& t : _threads) t.join();
}

bool OrderedJobs::RunNext(std::size_t upTo) {
    std::size_t i = _next.load();
    // A failed exchange reloads i, so the bounds are tested again before each try.
    do {
        if (i >= _jobs.size() || i > upTo) return false;
    } while (!_next.compare_exchange_weak(i, i + 1));
    _jobs[i]();
    {
        // Marking under the mutex keeps a waiter from missing the notification between its test of
        // _done and its sleep.
        std::lock_guard lock(_mutex);
        _done[i] = 1;
    }
    _finished.notify_all();
    return true;
}

void OrderedJobs::Wait(std::size_t i) {
    while (RunNext(i)) {
        std::lock_guard lock(_mutex);
        if (_done[i]) return;
    }
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [&] { return _done[i] != 0; });
}

unsigned OrderedJobs::UsefulThreads(unsigned most) {
#ifdef __EMSCRIPTEN__
    (void)most;
    return 0;  // a page's WebAssembly has no threads: a job handed to one would never run
#else
    unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count is reported as 0 and treated like one processor. Otherwise one core
    // stays with the consumer: 4 cores give at most 3 workers.
    return cores <= 1 ? 0 : std::min(most, cores - 1);
#endif
}

}  // namespace qm
