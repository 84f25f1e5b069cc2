// Routines: timed sequences written as C++20 coroutines, resumed by the scene's scheduler.
//
//     Routine CardScript::Hover() {
//         float t = 0;
//         while (t < 0.2f) {
//             t += co_await FixedStep{};   // next fixed step; yields its duration
//             ...
//         }
//     }
//
// A routine runs synchronously up to its first co_await when it is started (as a timed sequence
// does when it is kicked off), then resumes at the point its awaitable names:
//   NextFrame   the next frame's update phase
//   FixedStep   the next fixed simulation step (0.02 s); the co_await yields the step's duration
//   Seconds{s}  the first update phase at least s seconds of frame time later
//   EndOfFrame  the end of the current frame, after every update and late update
//   Until{p}    the first update phase of a later frame in which p() is true
//
// Ownership: a Routine object owns its coroutine frame until it is handed to the Scheduler
// (Component::StartRoutine), which then owns it until it ends or is stopped. Stopping destroys
// the frame at once (a routine that stops itself is destroyed when it next suspends), so locals
// die with it. Pass coroutine parameters by value and never make a capturing lambda a coroutine:
// references and captures dangle after the first suspension.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

class Component;
class Scheduler;

enum class WaitKind { None, NextFrame, FixedStep, Seconds, EndOfFrame, Until };

class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> until;
        float resumeValue = 0;  // the fixed step's duration, for FixedStep
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    Handle Release() { return std::exchange(_h, {}); }

private:
    Handle _h;
};

// [SECTION] Awaitables
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct FixedStep {
    Routine::Handle h{};
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept {
        h = handle;
        h.promise().wait = WaitKind::FixedStep;
    }
    float await_resume() const noexcept { return h.promise().resumeValue; }
};

struct Seconds {
    double s = 0;
    explicit Seconds(double seconds) : s(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = s;
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> pred;
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = WaitKind::Until, h.promise().until = std::move(pred); }
    void await_resume() const noexcept {}
};

// A started routine, by id. Empty (id 0) when nothing was started. Copies name the same routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Owns and resumes the running routines of one scene. Resume passes walk the routines that were
// waiting when the pass began; routines started or re-suspended during a pass wait for the next.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const { return _byId.size(); }

    // Phases, called by the scene in this order each frame.
    void BeginFrame(double frameTime);
    void RunFixedStep(float stepDuration);
    void RunUpdate();
    void RunEndOfFrame();

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle h;
        Component* owner = nullptr;
        long long frameMark = 0;
        long long stepMark = 0;
        long long seqMark = 0;
        double targetTime = 0;
        bool running = false;
        bool stopRequested = false;
    };
    void Resume(Entry& e);
    void Kill(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<std::uint64_t, Entry*> _byId;
    std::uint64_t _nextId = 1;
    long long _frame = 0;
    long long _step = 0;
    long long _seq = 0;
    double _time = 0;
    float _stepDuration = 0;
    int _depth = 0;  // nesting of resume passes; compaction waits for the outermost
};

}  // namespace qm
