/*
 * Steps a Runtime by hand-picked frame deltas and checks how its game, real and fixed-step clocks
 * react to refused time scales, a stopped scale, broken deltas and a very long uptime. The tests
 * never sleep: time passes through the delta given to RunFrame, so 60 frames of 1/60 s make one
 * second. The fixture loads a scene holding one behaviour, which counts fixed steps and also hosts
 * the coroutines whose waits are checked. The log capture shows whether a bad value was reported.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <TestSupport/LogCapture.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Stepper : Behaviour {
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

struct ClockTest : ::testing::Test {
    // Declared before the runtime, so it is built first and destroyed after it.
    TestSupport::LogCapture log;
    Runtime runtime;
    Stepper* stepper = nullptr;
    void SetUp() override {
        runtime.scenes().Register("S", [](Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        // The load is only a request until a frame runs; the lookup on the next line needs the
        // scene to exist.
        runtime.RunFrame(kFrame);
        stepper = &runtime.scenes().GetSceneByName("S")->CreateObject("stepper").AddComponent<Stepper>();
    }
    void Run(int frames, float delta = kFrame) {
        for (int i = 0; i < frames; ++i) runtime.RunFrame(delta);
    }
    bool ClocksFinite() {
        const Time& t = runtime.time();
        return std::isfinite(t.time) && std::isfinite(t.unscaledTime) && std::isfinite(t.deltaTime) &&
               std::isfinite(t.realtimeSinceStartup) && std::isfinite(t.fixedTime);
    }
};

TEST_F(ClockTest, ANonFiniteOrNegativeTimeScaleIsRefusedAndTheOldOneKept) {
    runtime.time().timeScale = 0.5f;
    // The old scale is checked after each refusal, so one bad value slipping through cannot be
    // hidden by the next.
    for (float refused : {kNaN, kInf, -kInf, -1.f}) {
        log.Clear();
        runtime.time().timeScale = refused;
        EXPECT_FLOAT_EQ(runtime.time().timeScale, 0.5f) << refused;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << refused;
    }
    const float before = runtime.time().time;
    Run(60);
    // 60 frames of 1/60 s at the kept scale of 0.5 give half a second of game time.
    EXPECT_NEAR(runtime.time().time - before, 0.5f, 1e-3);
    EXPECT_TRUE(ClocksFinite());
    Run(60);
    EXPECT_GT(stepper->fixedSteps, 0) << "fixed steps still run";
}

// At scale 0 game time stands still (no fixed step, no game-time wait ends) while real time and
// real-time waits go on; back at 1 everything resumes.
TEST_F(ClockTest, AtTimeScaleZeroGameTimeStopsAndRealTimeGoesOn) {
    bool gameWaitDone = false, realWaitDone = false;
    // The flag is a parameter, not a capture: the lambda object dies at the end of this statement,
    // while the coroutine frame keeps its own copy of the reference.
    stepper->StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSeconds(0.5f);
        done = true;
    }(gameWaitDone));
    stepper->StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        done = true;
    }(realWaitDone));
    runtime.time().timeScale = 0.f;
    const float gameTime = runtime.time().time;
    stepper->fixedSteps = 0;
    // One real second, well past the 0.5 s that both waits ask for.
    Run(60);
    EXPECT_FLOAT_EQ(runtime.time().time, gameTime);
    EXPECT_EQ(runtime.time().deltaTime, 0.f);
    EXPECT_EQ(stepper->fixedSteps, 0);
    EXPECT_FALSE(gameWaitDone);
    EXPECT_TRUE(realWaitDone);
    runtime.time().timeScale = 1.f;
    // 40 frames are about 0.67 s of game time, enough for the whole 0.5 s wait.
    Run(40);
    EXPECT_TRUE(gameWaitDone);
    EXPECT_GT(stepper->fixedSteps, 0);
}

// A host handing over a broken delta gets a frame that takes no time; the clocks stay usable.
TEST_F(ClockTest, ANonFiniteOrNegativeFrameDeltaDoesNotPoisonTheClocks) {
    for (float bad : {kNaN, kInf, -kFrame}) {
        log.Clear();
        // Has to be a copy, since the frame below changes the runtime's own Time.
        const Time before = runtime.time();
        runtime.RunFrame(bad);
        EXPECT_TRUE(ClocksFinite()) << bad;
        EXPECT_EQ(runtime.time().time, before.time) << bad;
        EXPECT_EQ(runtime.time().realtimeSinceStartup, before.realtimeSinceStartup) << bad;
        EXPECT_EQ(runtime.time().frameCount, before.frameCount + 1) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << bad;
    }
    stepper->fixedSteps = 0;
    const float before = runtime.time().time;
    Run(60);
    EXPECT_NEAR(runtime.time().time - before, 1.f, 1e-3);
    EXPECT_GT(stepper->fixedSteps, 0);
}

// Six days in, a float clock no longer moves by a frame of 1/60 s (its spacing there is 1/16 s); the
// clocks, and the waits on them, must go on.
TEST_F(ClockTest, ClocksKeepAdvancingAfterDaysOfRunning) {
    Run(6, 100000.f);  // about a week, in few frames
    const double game = runtime.time().timeAsDouble;
    const double real = runtime.time().unscaledTimeAsDouble;
    bool waited = false;
    stepper->StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSeconds(0.5f);
        done = true;
    }(waited));
    Run(60);
    EXPECT_NEAR(runtime.time().timeAsDouble - game, 1.0, 1e-3);
    EXPECT_NEAR(runtime.time().unscaledTimeAsDouble - real, 1.0, 1e-3);
    // Near 600000 s neighbouring floats are 0.0625 s apart, so 0.07 allows an error of one such
    // step. The exact advance is checked on the double clocks above.
    EXPECT_NEAR(runtime.time().time, static_cast<float>(game + 1.0), 0.07f);
    EXPECT_TRUE(waited);
}

}  // namespace
