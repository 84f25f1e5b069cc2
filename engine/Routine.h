// Routines: timed sequences written as C++20 coroutines, resumed by the scene's scheduler.
//
//     Routine CardScript::Hover() {
//         co_await Seconds{0.1};                          // a pause
//         co_await Fade(0.2f, [this](float p) { ... });   // a child routine: 0.2 s of steps
//         SetScale(to);                                   // the same step as the fade's last
//     }
//
// A routine runs synchronously up to its first co_await when it is started (as a timed sequence
// does when it is kicked off), then resumes at the point its awaitable names:
//   NextFrame   the next frame's update phase
//   FixedStep   the next fixed simulation step (0.02 s); the co_await yields the step's duration
//   Seconds{s}  the first update phase at least s seconds of frame time later
//   EndOfFrame  the end of the current frame, after every update and late update
//   Until{p}    the first update phase of a later frame in which p() is true
//   a Routine   the moment that routine (a child) ends; `co_await Fade(0.2f, apply);`
//
// A child is not started on its own: the co_await runs it at once up to its first wait, and the
// parent goes on in the same phase, within the same resume, as the child's last step. So a loop
// moved into a child routine keeps every value on the same step. A child's exception comes out of
// the parent's co_await.
//
// Ownership: a Routine object owns its coroutine frame until it is handed to the Scheduler
// (Component::StartRoutine), which then owns it until it ends or is stopped; a parent owns the
// child it awaits. Stopping destroys the frame at once (a routine that stops itself is destroyed
// when it next suspends), so locals die with it, and so does the awaited child, and its child.
// Hiding or destroying the owner's node stops the routine the same way. Pass coroutine parameters
// by value and never make a capturing lambda a coroutine: references and captures dangle after
// the first suspension (a capturing lambda handed by value as a std::function is copied into the
// frame and is fine).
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

enum class WaitKind { None, NextFrame, FixedStep, Seconds, EndOfFrame, Until, Child };

class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> until;
        float resumeValue = 0;  // the fixed step's duration, for FixedStep
        std::exception_ptr error;
        // The routine this one awaits (owned: it dies with this frame), and the one awaiting it.
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        // An awaited routine hands control straight back to its parent when it ends.
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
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

    // `co_await child;` inside a routine: runs the child and resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle _h;
};

struct Routine::ChildAwaiter {
    Routine child;
    Handle parent{};
    bool await_ready() const noexcept { return !child._h; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
        parent = h;
        Handle c = child.Release();
        c.promise().parent = h;
        h.promise().child = c;
        h.promise().wait = WaitKind::Child;
        return c;  // runs the child now, up to its first wait
    }
    void await_resume() {
        if (!parent) return;
        Handle c = std::exchange(parent.promise().child, {});
        std::exception_ptr error = c.promise().error;
        c.destroy();
        if (error) std::rethrow_exception(error);
    }
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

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

// [SECTION] Fades
// FadeFrom calls apply(Clamp01(t / seconds)) after each fixed step, t being the steps' durations
// added one by one from seconds * done, until t reaches seconds; so the last call is exactly
// apply(1). A fade with nothing left to do calls apply(1) once, at once. Starting part way serves
// a fade taken over half way by its reverse.
// Note Lerp(a, b, 1) is not always b to the last bit: a caller that needs the exact end value
// sets it after the fade, in the same step.
Routine FadeFrom(float done, float seconds, std::function<void(float)> apply);
inline Routine Fade(float seconds, std::function<void(float)> apply) { return FadeFrom(0, seconds, std::move(apply)); }
// CountdownFrom counts the time left instead: r starts at seconds * left and loses each step's
// duration; apply(Clamp01(r / seconds)) after each step until r reaches 0, so the last call is
// exactly apply(0). A fade counted down and one counted up differ in the last bits, which is why
// both exist: each keeps the values of the loops written that way.
Routine CountdownFrom(float left, float seconds, std::function<void(float)> apply);
inline Routine Countdown(float seconds, std::function<void(float)> apply) { return CountdownFrom(1, seconds, std::move(apply)); }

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
    // The innermost routine a started one is waiting through (itself when it awaits no child).
    static Routine::Handle Leaf(Routine::Handle h);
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
