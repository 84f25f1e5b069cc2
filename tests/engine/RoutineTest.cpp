/*
 * Drives coroutine routines through a real Scene by calling Tick with chosen lengths, then checks
 * what the routines wrote. Components log lines or store values after each await, so the log order
 * and step numbers show when a body resumed. StartRoutine runs a body to its first wait and
 * returns a handle, and Tick then moves it on through fixed steps, frames and end-of-frame points.
 * Later tests nest one routine in another and compare the library fades with hand-written loops.
 * Each scene must be started before routines are launched on its components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace qm {
namespace {

struct Host : Component {
    std::vector<std::string> log;
    float faded = 0;

    // The await yields the step's length, which is added to t, so progress is elapsed time over
    // length. It is not clamped: with length 0.09 the fifth 0.02 step leaves faded near 1.11.
    // Since faded is written only after an await, a value of 0 proves that no step was resumed.
    Routine Fade(float length) {
        float t = 0;
        log.push_back("begin");
        while (t < length) {
            t += co_await FixedStep{};
            faded = t / length;
        }
        log.push_back("end");
    }
    // Writes the frame count after each kind of wait. Interleaved with the lines from LateUpdate,
    // this shows both the frame and the place within it where the body resumed.
    Routine Waits() {
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(scene().clock().FrameCount()));
        co_await Seconds{0.05};
        log.push_back("seconds " + std::to_string(scene().clock().FrameCount()));
        co_await EndOfFrame{};
        log.push_back("end of frame " + std::to_string(scene().clock().FrameCount()));
    }
    bool flag = false;
    Routine WaitsFlag() {
        co_await Until{[this] { return flag; }};
        log.push_back("flag");
    }
    void LateUpdate() override { log.push_back("late " + std::to_string(scene().clock().FrameCount())); }
};

// The host initialiser uses scene, so scene must stay declared first. Start runs in SetUp, once
// the host is already in the tree.
struct Fixture : ::testing::Test {
    Scene scene;
    Host* host = scene.root().AddChild("host")->AddComponent<Host>();
    void SetUp() override { scene.Start(); }
};

// Traces a 0.09 s fade over 0.02 s steps: t is 0.02 after the first tick, 0.08 after the second,
// and 0.10 after the third, which ends the loop. The length is deliberately not a multiple of the
// step, so rounding cannot move the end to another step.
TEST_F(Fixture, FixedStepRoutineRunsToFirstAwaitAtOnceAndAdvancesPerStep) {
    auto h = host->StartRoutine(host->Fade(0.09f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(host->IsRoutineRunning(h));
    scene.Tick(0.02);
    EXPECT_NEAR(host->faded, 0.02f / 0.09f, 1e-5);  // the first step already counts
    scene.Tick(0.06);                               // three steps in one frame
    EXPECT_NEAR(host->faded, 0.08f / 0.09f, 1e-5);
    EXPECT_TRUE(host->IsRoutineRunning(h));
    scene.Tick(0.02);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "end"), 1);
    EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(Fixture, FrameSecondsAndEndOfFrameWaits) {
    host->StartRoutine(host->Waits());
    // Waits logs nothing before its first await, so clearing here loses none of its lines and
    // leaves only what the six ticks write.
    host->log.clear();
    for (int i = 0; i < 6; ++i) scene.Tick(1.0 / 60);
    // NextFrame: frame 1. Seconds(0.05) from t=1/60 is due at t >= 4/60: frame 4. EndOfFrame: after
    // frame 4's late update.
    std::vector<std::string> expected = {"frame 1", "late 1", "late 2", "late 3", "seconds 4", "late 4", "end of frame 4", "late 5", "late 6"};
    EXPECT_EQ(host->log, expected);
}

// The first tick runs with the flag down and the second with it up. Only the "flag" lines are
// counted because LateUpdate writes to the same log.
TEST_F(Fixture, UntilResumesInTheFirstFrameThePredicateHolds) {
    host->StartRoutine(host->WaitsFlag());
    scene.Tick(0.016);
    host->flag = true;
    scene.Tick(0.016);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "flag"), 1);
}

TEST_F(Fixture, StopKillsAtOnceAndHidingTheNodeStopsEveryRoutine) {
    auto a = host->StartRoutine(host->Fade(1));
    host->StopRoutine(a);
    EXPECT_FALSE(host->IsRoutineRunning(a));
    scene.Tick(0.02);
    EXPECT_EQ(host->faded, 0);

    auto b = host->StartRoutine(host->Fade(1));
    host->node().SetActive(false);
    EXPECT_FALSE(host->IsRoutineRunning(b));
    EXPECT_FALSE(host->StartRoutine(host->Fade(1)));  // refused while hidden
    host->node().SetActive(true);
    scene.Tick(0.02);
    // Showing the node again neither revives routine b nor starts the refused one: a resumed
    // Fade(1) would have set faded to 0.02.
    EXPECT_EQ(host->faded, 0);
}

TEST_F(Fixture, DestroyingTheNodeStopsItsRoutines) {
    auto h = host->StartRoutine(host->Fade(1));
    host->node().Destroy();
    // The question goes to the scene's routine list, not to the host, whose node has just been
    // destroyed. The handle must already read as stopped before any tick.
    EXPECT_FALSE(scene.routines().IsRunning(h));
    scene.Tick(0.02);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

struct SelfStopper : Component {
    RoutineHandle self;
    int after = 0;
    Routine Run() {
        // This wait must come before the stop: the body first runs inside StartRoutine, before the
        // caller has stored the returned handle in self.
        co_await FixedStep{};
        StopRoutine(self);
        co_await FixedStep{};  // the frame is destroyed here, never resumed
        ++after;
    }
};

TEST(Routines, ARoutineMayStopItself) {
    Scene scene;
    auto* s = scene.root().AddChild("s")->AddComponent<SelfStopper>();
    scene.Start();
    s->self = s->StartRoutine(s->Run());
    // Long enough for several fixed steps, so a routine that survived its own stop would reach the
    // increment.
    scene.Tick(0.1);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

// [SECTION] Awaiting a child routine

// Counts fixed steps (FixedUpdate runs before the step's routines), so the log says on which step
// each line was written.
struct Family : Component {
    int step = 0;
    std::vector<std::string> log;
    // Handle of the outermost routine, stored by the test after StartRoutine returns. A child may
    // use it only after a wait, since before that it is still unset.
    RoutineHandle self;
    bool stopFromChild = false;

    void FixedUpdate() override { ++step; }
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(step)); }

    // Logs from its destructor, so the line appears both when the body ends normally and when a
    // suspended frame is destroyed. It holds a plain pointer to the component, which must
    // therefore outlive the routine's frame.
    struct Guard {
        Family* f;
        std::string name;
        ~Guard() { f->Note(name + " gone"); }
    };

    // With steps at 0 the loop is skipped and the body ends without suspending. The stop after
    // step 0 does not leave the function: the loop goes on to the next await, and the frame dies
    // there.
    Routine Child(int steps) {
        Guard g{this, "child"};
        for (int i = 0; i < steps; ++i) {
            co_await FixedStep{};
            Note("child " + std::to_string(i));
            if (stopFromChild && i == 0) StopRoutine(self);
        }
    }
    Routine Middle() {
        Note("middle");
        co_await Child(2);
        Note("middle after");
    }
    // The wait after the child shows that the parent can still suspend by itself once a child has
    // finished.
    Routine Parent(int childSteps) {
        Note("parent");
        co_await Child(childSteps);
        Note("parent after");
        co_await FixedStep{};
        Note("parent stepped");
    }
    Routine Grandparent() {
        co_await Middle();
        Note("grandparent after");
    }
    Routine Thrower() {
        co_await FixedStep{};
        throw std::runtime_error("child failed");
    }
    Routine Catcher() {
        try {
            co_await Thrower();
        } catch (const std::runtime_error& e) {
            Note(e.what());
        }
        // This wait stands outside the handler because C++ does not allow co_await inside a catch
        // block.
        co_await FixedStep{};
        Note("caught and went on");
    }
};

struct Children : ::testing::Test {
    Scene scene;
    Family* f = scene.root().AddChild("family")->AddComponent<Family>();
    void SetUp() override { scene.Start(); }
    // Each 0.02 s tick runs one fixed step, so n matches the number after "@" in the log.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(0.02);
    }
};

// The child's second step ends its loop, its guard logs, and the parent resumes, all at step 2.
// The parent's own wait then takes step 3, and the fourth tick finds nothing left to run.
TEST_F(Children, TheParentGoesOnInTheStepTheChildEnds) {
    f->self = f->StartRoutine(f->Parent(2));
    Steps(4);
    std::vector<std::string> expected = {"parent@0", "child 0@1", "child 1@2", "child gone@2", "parent after@2", "parent stepped@3"};
    EXPECT_EQ(f->log, expected);
    EXPECT_FALSE(f->IsRoutineRunning(f->self));
}

TEST_F(Children, AChildThatNeverWaitsReturnsAtOnce) {
    f->self = f->StartRoutine(f->Parent(0));
    std::vector<std::string> expected = {"parent@0", "child gone@0", "parent after@0"};
    EXPECT_EQ(f->log, expected);
    EXPECT_TRUE(f->IsRoutineRunning(f->self));  // still to take its own step
}

// Three routines deep, with one step ending all of them: the child finishes at step 2 and both
// callers log in that same step, from the inside out.
TEST_F(Children, ChildrenNest) {
    f->StartRoutine(f->Grandparent());
    Steps(3);
    std::vector<std::string> expected = {"middle@0", "child 0@1", "child 1@2", "child gone@2", "middle after@2", "grandparent after@2"};
    EXPECT_EQ(f->log, expected);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(Children, AChildsExceptionComesOutOfTheParentsAwait) {
    f->StartRoutine(f->Catcher());
    Steps(2);
    std::vector<std::string> expected = {"child failed@1", "caught and went on@2"};
    EXPECT_EQ(f->log, expected);
}

TEST_F(Children, StoppingTheParentKillsTheChildAtOnce) {
    f->self = f->StartRoutine(f->Parent(5));
    Steps(1);
    f->StopRoutine(f->self);
    // Checked before another tick, so the child's frame must be destroyed inside StopRoutine
    // itself. The later steps then confirm that nothing more is logged.
    EXPECT_EQ(f->log.back(), "child gone@1");
    Steps(3);
    EXPECT_EQ(f->log, (std::vector<std::string>{"parent@0", "child 0@1", "child gone@1"}));
}

TEST_F(Children, AChildStoppingItsParentEndsBothWhenItSuspends) {
    f->stopFromChild = true;
    f->self = f->StartRoutine(f->Parent(5));
    Steps(3);
    EXPECT_EQ(f->log, (std::vector<std::string>{"parent@0", "child 0@1", "child gone@1"}));
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(Children, HidingOrDestroyingTheNodeKillsParentAndChild) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so both ways of ending
        // the node share one test body.
        void (*end)(Node&);
        bool destroys;
    };
    for (Case c : {Case{"hidden", [](Node& n) { n.SetActive(false); }, false}, Case{"destroyed", [](Node& n) { n.Destroy(); }, true}}) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* fam = s.root().AddChild("family")->AddComponent<Family>();
        s.Start();
        fam->self = fam->StartRoutine(fam->Grandparent());
        s.Tick(0.02);
        c.end(fam->node());
        EXPECT_FALSE(s.routines().IsRunning(fam->self));
        // The log is read before the next tick because the component of a destroyed node does not
        // outlive that tick.
        EXPECT_EQ(fam->log, (std::vector<std::string>{"middle@0", "child 0@1", "child gone@1"}));
        s.Tick(0.06);
        // A destroyed node took its component with it at the tick's end; a hidden one keeps it.
        if (!c.destroys) {
            EXPECT_EQ(fam->log.size(), 3u);
        }
        EXPECT_EQ(s.routines().Count(), 0u);
    }
}

// [SECTION] Fades

// Runs the loops the fades replace next to the fades, step by step, writing down every value, so
// a fade must match them to the last bit and on the same steps.
struct FadePair : Component {
    int step = 0;
    struct Value {
        int step;
        float v;
        // Compares the floats exactly, with no tolerance, so one differing bit or a value on
        // another step fails the test.
        bool operator==(const Value&) const = default;
    };
    std::vector<Value> byHand, byFade;
    void FixedUpdate() override { ++step; }

    // Starts the clock at the part already done: 0.5 s from 0.3 begins at t = 0.15. The last step
    // usually overshoots, and the clamp turns that into exactly 1.
    Routine HandUp(float seconds, float done) {
        float t = seconds * done;
        while (t < seconds) {
            t += co_await FixedStep{};
            byHand.push_back({step, Clamp01(t / seconds)});
        }
    }
    // Counts the remaining time down instead of up, so its rounding differs from HandUp and it can
    // need a different number of steps. The floor at 0 absorbs the overshoot.
    Routine HandDown(float seconds, float left) {
        float r = seconds * left;
        while (r > 0) {
            r -= co_await FixedStep{};
            byHand.push_back({step, std::max(r / seconds, 0.f)});
        }
    }
    Routine Up(float seconds, float done) {
        // The callback is a temporary of the awaiting expression, so it lives in this routine's
        // frame until the fade ends.
        co_await FadeFrom(done, seconds, [this](float p) { byFade.push_back({step, p}); });
    }
    Routine Down(float seconds, float left) {
        co_await CountdownFrom(left, seconds, [this](float p) { byFade.push_back({step, p}); });
    }
};

TEST(Fades, MatchTheHandWrittenLoopsBitForBit) {
    struct Case {
        float seconds;
        float from;  // done for Fade, left for Countdown
        double frame;
        // Zero leaves the count unchecked. It is also compared only for Fade, as Countdown rounds
        // differently.
        std::size_t steps;  // how many values, as float arithmetic has them
    };
    // 0.02 s steps add up to just under 0.2 after 10 steps, just over 1 after 50 and just under
    // 1.5 after 75: those fades take a step more than their length suggests. Frames of 0.06 s run
    // three steps each.
    for (Case c : {Case{0.2f, 0, 0.02, 11}, Case{0.5f, 0, 0.02, 25}, Case{1, 0, 0.02, 51}, Case{1.5f, 0, 0.02, 76}, Case{0.3f, 0, 0.06, 0},
                   Case{3, 0, 0.02, 0}, Case{0.5f, 0.3f, 0.02, 0}, Case{0.1f, 0.8f, 0.06, 0}}) {
        for (bool up : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (up ? "Fade " : "Countdown ") << c.seconds << " from " << c.from << " frames of "
                                              << c.frame);
            Scene scene;
            auto* pair = scene.root().AddChild("pair")->AddComponent<FadePair>();
            scene.Start();
            // The table gives the part done, and a countdown needs the part left: 0.3 done becomes
            // 0.7 left.
            float from = up ? c.from : 1 - c.from;
            pair->StartRoutine(up ? pair->HandUp(c.seconds, from) : pair->HandDown(c.seconds, from));
            auto fade = pair->StartRoutine(up ? pair->Up(c.seconds, from) : pair->Down(c.seconds, from));
            // The cap keeps a fade that never ends from hanging the test. The longest case, 3 s in
            // 0.02 s frames, needs about 150 ticks.
            for (int i = 0; i < 400 && pair->IsRoutineRunning(fade); ++i) scene.Tick(c.frame);
            ASSERT_FALSE(pair->IsRoutineRunning(fade));
            EXPECT_EQ(pair->byFade, pair->byHand);
            ASSERT_FALSE(pair->byFade.empty());
            EXPECT_EQ(pair->byFade.back().v, up ? 1.f : 0.f);  // exactly the end
            if (up && c.steps) {
                EXPECT_EQ(pair->byFade.size(), c.steps);
            }
        }
    }
}

// Covers zero length, negative length and a fade already at its end. No tick is run, so the single
// end value must arrive within StartRoutine, and a 0/0 result would fail the comparison.
TEST(Fades, NothingLeftToFadeAppliesTheEndAtOnce) {
    struct Case {
        float seconds;
        float from;
    };
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{0.5f, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " from " << c.from);
        std::vector<float> up, down;
        Routine a = FadeFrom(c.from, c.seconds, [&up](float p) { up.push_back(p); });
        Routine b = CountdownFrom(1 - c.from, c.seconds, [&down](float p) { down.push_back(p); });
        Scene scene;
        auto* host = scene.root().AddChild("host")->AddComponent<Host>();
        scene.Start();
        EXPECT_FALSE(host->IsRoutineRunning(host->StartRoutine(std::move(a))));
        EXPECT_FALSE(host->IsRoutineRunning(host->StartRoutine(std::move(b))));
        EXPECT_EQ(up, std::vector<float>{1});
        EXPECT_EQ(down, std::vector<float>{0});
    }
}

}  // namespace
}  // namespace qm
