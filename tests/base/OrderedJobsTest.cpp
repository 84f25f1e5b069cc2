#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/OrderedJobs.h"

namespace qm {
namespace {

// Every job runs exactly once whatever the number of threads, and Wait(i) returns only once job i
// has run, so a consumer that takes the jobs in order sees each one's result complete.
TEST(OrderedJobs, EachJobRunsOnceAndIsDoneWhenItsWaitReturns) {
    for (unsigned threads : {0u, 1u, 3u, 8u}) {
        constexpr std::size_t kJobs = 200;
        std::vector<std::atomic<int>> runs(kJobs);
        std::vector<std::size_t> values(kJobs, 0);
        std::vector<std::function<void()>> jobs;
        for (std::size_t i = 0; i < kJobs; ++i)
            jobs.emplace_back([&, i] {
                values[i] = i * i + 1;  // the work a consumer reads after waiting
                ++runs[i];
            });
        OrderedJobs ordered(std::move(jobs), threads);
        EXPECT_LE(ordered.Threads(), threads);
        for (std::size_t i = 0; i < kJobs; ++i) {
            ordered.Wait(i);
            ASSERT_EQ(values[i], i * i + 1) << threads << " threads, job " << i;
        }
        for (std::size_t i = 0; i < kJobs; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " threads, job " << i;
    }
}

// Without worker threads the waiting thread runs the jobs itself, in order and only as far as it
// waits: a job after the one waited for has not run yet.
TEST(OrderedJobs, WithoutThreadsTheWaiterRunsJobsInOrderUpToTheOneItNeeds) {
    std::vector<int> order;
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 5; ++i) jobs.emplace_back([&order, i] { order.push_back(i); });
    {
        OrderedJobs ordered(std::move(jobs), 0);
        EXPECT_EQ(ordered.Threads(), 0u);
        ordered.Wait(2);
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
        ordered.Wait(1);  // already done
        EXPECT_EQ(order.size(), 3u);
    }
    // Leaving runs what nobody waited for, so no job is left referring to freed state.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Two consumers taking different jobs at the same time (the localization and the story side of
// a load) each get theirs, whichever thread ran them.
TEST(OrderedJobs, TwoConsumersWaitForTheirOwnJobs) {
    constexpr std::size_t kJobs = 400;
    std::vector<std::size_t> values(kJobs, 0);
    std::vector<std::function<void()>> jobs;
    for (std::size_t i = 0; i < kJobs; ++i) jobs.emplace_back([&values, i] { values[i] = i + 7; });
    OrderedJobs ordered(std::move(jobs), 2);
    std::size_t evenSum = 0, oddSum = 0;
    std::thread other([&] {
        for (std::size_t i = 1; i < kJobs; i += 2) {
            ordered.Wait(i);
            oddSum += values[i];
        }
    });
    for (std::size_t i = 0; i < kJobs; i += 2) {
        ordered.Wait(i);
        evenSum += values[i];
    }
    other.join();
    std::size_t expectedEven = 0, expectedOdd = 0;
    for (std::size_t i = 0; i < kJobs; ++i) (i % 2 ? expectedOdd : expectedEven) += i + 7;
    EXPECT_EQ(evenSum, expectedEven);
    EXPECT_EQ(oddSum, expectedOdd);
}

// Each worker thread runs its jobs inside the set-up it is given (the loader grows the thread's
// heap there), once per thread; a consumer's thread runs jobs without it.
TEST(OrderedJobs, WorkerThreadsRunTheirJobsInsideTheirSetUp) {
    thread_local bool setUp = false;
    const auto consumer = std::this_thread::get_id();
    std::atomic<int> wrapped{0}, bare{0};
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 100; ++i)
        jobs.emplace_back([&] {
            if (std::this_thread::get_id() != consumer && !setUp) ++bare;
        });
    std::size_t threads = 0;
    {
        OrderedJobs ordered(std::move(jobs), 3, [&](const std::function<void()>& work) {
            setUp = true;
            ++wrapped;
            work();
            setUp = false;
        });
        threads = ordered.Threads();
    }
    EXPECT_EQ(static_cast<std::size_t>(wrapped.load()), threads);
    EXPECT_EQ(bare.load(), 0);
}

}  // namespace
}  // namespace qm
