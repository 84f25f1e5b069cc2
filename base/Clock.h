// The game clock: frame time and the fixed simulation step. Only the platform loop feeds it real
// time; headless runs and tests advance it explicitly, so nothing in the game reads the wall clock
// (the save time stamp excepted).
#pragma once

namespace qm {

class Clock {
public:
    static constexpr double FixedDeltaTime = 0.02;
    static constexpr double HeadlessFrameTime = 1.0 / 60.0;

    // Advances the frame clock by dt seconds and returns how many fixed steps are due now.
    // Steps are capped so that a long stall (debugger, suspended laptop) does not spiral.
    int Advance(double dt);

    // How fast game time runs against real time: 0 pauses the game (no fixed steps, no timed
    // routines, no fades) while frames, input and the unscaled clock go on, as an attract video
    // needs. Frame time, fixed steps and Time() all follow it.
    double timeScale = 1;

    double Time() const { return _time; }            // seconds since start, frame clock
    double DeltaTime() const { return _deltaTime; }  // duration of the current frame
    double FixedTime() const { return _fixedTime; }  // time of the last fixed step
    long long FrameCount() const { return _frames; }
    // Real time, whatever the time scale.
    double UnscaledTime() const { return _unscaledTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Marks one fixed step as done (the scheduler calls it for each step Advance reported).
    void CompleteFixedStep() { _fixedTime += FixedDeltaTime; }

    static constexpr int MaxStepsPerFrame = 8;

private:
    double _time = 0;
    double _deltaTime = 0;
    double _unscaledTime = 0;
    double _unscaledDeltaTime = 0;
    double _fixedTime = 0;
    double _accumulator = 0;
    long long _frames = 0;
};

}  // namespace qm
