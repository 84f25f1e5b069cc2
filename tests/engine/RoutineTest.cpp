#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"

namespace qm {
namespace {

struct Host : Component {
    std::vector<std::string> log;
    float faded = 0;

    Routine Fade(float length) {
        float t = 0;
        log.push_back("begin");
        while (t < length) {
            t += co_await FixedStep{};
            faded = t / length;
        }
        log.push_back("end");
    }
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

struct Fixture : ::testing::Test {
    Scene scene;
    Host* host = scene.root().AddChild("host")->AddComponent<Host>();
    void SetUp() override { scene.Start(); }
};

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
    host->log.clear();
    for (int i = 0; i < 6; ++i) scene.Tick(1.0 / 60);
    // NextFrame: frame 1. Seconds(0.05) from t=1/60 is due at t >= 4/60: frame 4. EndOfFrame: after
    // frame 4's late update.
    std::vector<std::string> expected = {"frame 1", "late 1", "late 2", "late 3", "seconds 4", "late 4", "end of frame 4", "late 5", "late 6"};
    EXPECT_EQ(host->log, expected);
}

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
    EXPECT_EQ(host->faded, 0);
}

TEST_F(Fixture, DestroyingTheNodeStopsItsRoutines) {
    auto h = host->StartRoutine(host->Fade(1));
    host->node().Destroy();
    EXPECT_FALSE(scene.routines().IsRunning(h));
    scene.Tick(0.02);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

struct SelfStopper : Component {
    RoutineHandle self;
    int after = 0;
    Routine Run() {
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
    scene.Tick(0.1);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

}  // namespace
}  // namespace qm
