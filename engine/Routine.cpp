/*
 * Keeps started coroutines in start order and resumes each at the phase its innermost wait names.
 * Starts and passes share one resume step, which runs a routine to its next suspension, then
 * destroys it or stamps it with the frame, step and pass counters. The passes compare those stamps
 * to tell new waits from old ones.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Math.h"

namespace qm {

Scheduler::~Scheduler() {
    for (auto& e : _entries)
        if (e->h) e->h.destroy();
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    auto h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->h = h;
    entry->owner = owner;
    Entry* e = entry.get();
    _entries.push_back(std::move(entry));
    _byId[e->id] = e;
    RoutineHandle handle{e->id};
    // A routine may start another while a pass walks the entries; the depth keeps Compact from
    // shifting them until the outermost call ends.
    ++_depth;
    Resume(*e);
    --_depth;
    if (_depth == 0) Compact();
    return handle;
}

Routine::Handle Scheduler::Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Resumes the innermost awaited routine; when it ends, its parents go on within this call.
void Scheduler::Resume(Entry& e) {
    Routine::Handle leaf = Leaf(e.h);
    e.running = true;
    leaf.promise().wait = WaitKind::None;
    leaf.resume();
    e.running = false;
    // Checking the root is enough: a child's exception is rethrown in its parent's co_await and
    // climbs unless caught.
    if (auto err = e.h.promise().error) {
        Kill(e);
        std::rethrow_exception(err);
    }
    if (e.stopRequested || e.h.done()) {
        Kill(e);
        return;
    }
    // Stamped after the suspension: a wait begun in frame 5 has frameMark 5, so RunUpdate skips it
    // until frame 6.
    e.frameMark = _frame;
    e.stepMark = _step;
    e.seqMark = _seq;
    auto& p = Leaf(e.h).promise();
    if (p.wait == WaitKind::Seconds) e.targetTime = _time + p.seconds;
}

void Scheduler::Kill(Entry& e) {
    // Destroying the root also destroys its awaited children, through the promise destructor. The
    // emptied entry stays listed until Compact, so loops over the list stay valid.
    if (e.h) e.h.destroy();
    e.h = {};
    _byId.erase(e.id);
}

void Scheduler::Stop(RoutineHandle handle) {
    auto it = _byId.find(handle.id);
    if (it == _byId.end()) return;
    Entry& e = *it->second;
    // A coroutine cannot be destroyed while it executes; Resume kills it once it suspends.
    if (e.running) {
        e.stopRequested = true;
        _byId.erase(it);  // reads as stopped at once
        return;
    }
    Kill(e);
}

void Scheduler::StopAll(Component* owner) {
    for (auto& e : _entries) {
        if (!e->h || e->owner != owner) continue;
        if (e->running) {
            e->stopRequested = true;
            _byId.erase(e->id);
        } else {
            Kill(*e);
        }
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return _byId.count(handle.id) != 0; }

void Scheduler::Compact() {
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e->h; });
}

void Scheduler::BeginFrame(double frameTime) {
    ++_frame;
    _time = frameTime;
}

void Scheduler::RunFixedStep(float stepDuration) {
    ++_step;
    ++_seq;
    ++_depth;
    // A resumed routine may append entries and reallocate the vector, hence an index, and a count
    // that leaves newcomers out.
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        if (!e.h || e.stopRequested || e.stepMark >= _step) continue;
        auto& p = Leaf(e.h).promise();
        if (p.wait != WaitKind::FixedStep) continue;
        p.resumeValue = stepDuration;
        Resume(e);
    }
    --_depth;
    if (_depth == 0) Compact();
}

void Scheduler::RunUpdate() {
    ++_seq;
    ++_depth;
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        if (!e.h || e.stopRequested || e.frameMark >= _frame) continue;
        auto& p = Leaf(e.h).promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame: ready = true; break;
            // The tolerance absorbs rounding: 0.1 + 0.2 comes out just above 0.3 and would miss a
            // frame at 0.3.
            case WaitKind::Seconds: ready = _time + 1e-9 >= e.targetTime; break;
            case WaitKind::Until: ready = !p.until || p.until(); break;
            default: break;
        }
        if (ready && e.h && !e.stopRequested) Resume(e);
    }
    --_depth;
    if (_depth == 0) Compact();
}

void Scheduler::RunEndOfFrame() {
    ++_seq;
    ++_depth;
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        // Compares passes, not frames, so a wait begun in this frame's update still ends in this
        // frame.
        if (!e.h || e.stopRequested || e.seqMark >= _seq || Leaf(e.h).promise().wait != WaitKind::EndOfFrame) continue;
        Resume(e);
    }
    --_depth;
    if (_depth == 0) Compact();
}

// [SECTION] Fades
Routine FadeFrom(float done, float seconds, std::function<void(float)> apply) {
    float t = seconds * done;
    // Negated comparisons let a NaN finish at once too.
    if (!(seconds > 0) || !(t < seconds)) {
        apply(1);
        co_return;
    }
    while (t < seconds) {
        t += co_await FixedStep{};
        apply(Clamp01(t / seconds));
    }
}

Routine CountdownFrom(float left, float seconds, std::function<void(float)> apply) {
    float r = seconds * left;
    if (!(seconds > 0) || !(r > 0)) {
        apply(0);
        co_return;
    }
    // With seconds 0.2, left 0.25 and steps of 0.02, r runs 0.05, 0.03, 0.01, -0.01; the clamp
    // makes the last call 0.
    while (r > 0) {
        r -= co_await FixedStep{};
        apply(Clamp01(r / seconds));
    }
}

}  // namespace qm
