// OrderedJobs: a fixed list of jobs run on a few worker threads, taken by their consumers in order.
//
// A consumer calls Wait(i) before it uses what job i made. Waiting for a job that no thread has
// started yet runs it (and any unstarted one before it) on the waiting thread, so a consumer is
// never idle while there is work it needs, and with no worker threads at all (one processor, or a
// build without threads such as WebAssembly in a page) every job simply runs on the consumer's
// thread, in order. Jobs are started in list order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

class OrderedJobs {
public:
    // Each worker thread runs its share of the jobs through this, which can set the thread up
    // around it (run(work) must call work()).
    using ThreadRun = std::function<void(const std::function<void()>& work)>;

    // Starts up to `threads` worker threads on `jobs` (fewer when the system gives none).
    OrderedJobs(std::vector<std::function<void()>> jobs, unsigned threads, ThreadRun run = {});
    // Runs what no thread has started and waits for the rest.
    ~OrderedJobs();
    OrderedJobs(const OrderedJobs&) = delete;
    OrderedJobs& operator=(const OrderedJobs&) = delete;

    // Returns once job i has run.
    void Wait(std::size_t i);
    std::size_t size() const { return _jobs.size(); }
    // The worker threads actually started.
    std::size_t Threads() const { return _threads.size(); }

    // The worker threads worth starting for a job list on this system, at most `most`: none on one
    // processor or without threads.
    static unsigned UsefulThreads(unsigned most);

private:
    // Claims the next unstarted job if it is at most `upTo`, runs it and returns true.
    bool RunNext(std::size_t upTo);

    std::vector<std::function<void()>> _jobs;
    std::vector<char> _done;  // guarded by _mutex
    std::atomic<std::size_t> _next{0};
    std::mutex _mutex;
    std::condition_variable _finished;
    std::vector<std::thread> _threads;
};

}  // namespace qm
