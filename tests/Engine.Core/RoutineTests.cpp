/*
 * Starts coroutines on a behaviour and checks when they resume, when they stop and what happens
 * when one throws. The fixture loads an empty scene and puts one host in it; the tests start
 * routines on that host and step the runtime by hand at 1/60 s a frame. The routines report
 * through references to variables of the test or fixture.
 */
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Engine;

namespace {

struct Host : Behaviour {};

struct RoutineTest : ::testing::Test {
    Runtime runtime;
    Host* host = nullptr;
    std::vector<int> frames;
    void SetUp() override {
        runtime.scenes().Register("S", [](Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        // The load completes inside a frame, so one has to run before the scene can be found by
        // name.
        runtime.RunFrame(1.f / 60);
        host = &runtime.scenes().GetSceneByName("S")->CreateObject("host").AddComponent<Host>();
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(1.f / 60);
    }
    int frame() const { return const_cast<Runtime&>(runtime).time().frameCount; }
};

// The callable is taken by value and so lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle after the first wait.
Routine RecordEachStep(std::vector<int>& frames, std::function<int()> frame) {
    frames.push_back(frame());
    co_await NextFrame();
    frames.push_back(frame());
    co_await WaitForSeconds(0.f);  // still waits for the next frame
    frames.push_back(frame());
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOneFrameAtATime) {
    const int start = frame();
    auto handle = host->StartCoroutine(RecordEachStep(frames, [this] { return frame(); }));
    EXPECT_THAT(frames, ElementsAre(start));
    Run(1);
    Run(1);
    EXPECT_THAT(frames, ElementsAre(start, start + 1, start + 2));
    EXPECT_FALSE(handle.IsRunning());
}

Routine WaitGameThenReal(std::vector<int>& marks) {
    co_await WaitForSeconds(0.5f);
    marks.push_back(1);
    co_await WaitForSecondsRealtime(0.5f);
    marks.push_back(2);
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    std::vector<int> marks;
    host->StartCoroutine(WaitGameThenReal(marks));
    runtime.time().timeScale = 0.f;
    Run(60);
    EXPECT_TRUE(marks.empty());
    runtime.time().timeScale = 1.f;
    // 0.5 s is 30 frames of 1/60 s; the 31st is a spare.
    Run(31);
    EXPECT_THAT(marks, ElementsAre(1));
    runtime.time().timeScale = 0.f;
    Run(31);
    EXPECT_THAT(marks, ElementsAre(1, 2));
}

Routine WaitFor(std::function<bool()> condition, bool& done) {
    co_await WaitUntil(std::move(condition));
    done = true;
}

TEST_F(RoutineTest, StopsWhenItsHostIsDeactivatedOrDestroyed) {
    bool flag = false, done = false;
    host->StartCoroutine(WaitFor([&] { return flag; }, done));
    host->sceneObject().SetActive(false);
    // The condition turns true after the deactivation, so done could be set only by a routine that
    // had outlived it.
    flag = true;
    Run(2);
    EXPECT_FALSE(done);
    host->sceneObject().SetActive(true);
    bool later = false, second = false;
    host->StartCoroutine(WaitFor([&] { return later; }, second));
    Destroy(host->sceneObject());
    Run(1);  // the object goes at the end of this frame
    later = true;
    Run(2);
    EXPECT_FALSE(second);
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndOthersGoOn) {
    std::vector<std::string> logged;
    const int id = Log::AddListener([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Exception) logged.push_back(text);
    });
    bool done = false;
    host->StartCoroutine(Throws());
    host->StartCoroutine(WaitFor([] { return true; }, done));
    Run(2);
    // The listener writes to a local of this test, so it must be removed before the test returns.
    Log::RemoveListener(id);
    EXPECT_THAT(logged, ElementsAre("Exception in routine of host: routine failed"));  // names the host
    EXPECT_TRUE(done);
}

}  // namespace
