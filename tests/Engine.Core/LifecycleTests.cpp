/*
 * Checks when the runtime calls each behaviour hook, when destroyed objects really go, and how
 * type lookup, fixed steps, the main thread queue and realtime timers follow the frame. Most tests
 * load an empty scene, add behaviours that write to a shared journal, run single frames and
 * compare the journal with the exact expected sequence. Awake and OnEnable appear as soon as a
 * component is added to an active object, while Start and the updates need a frame. Destroy only
 * marks its target, which leaves at the end of the next frame run.
 */
#include "Recorder.h"

#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Engine;

namespace {

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the runtime, whose shutdown still calls hooks
    Runtime runtime;
    // Runs one frame to complete the load, so a test's own frames are counted from after it. The
    // scene must exist by then, as the lookup result is dereferenced unchecked.
    Scene& LoadEmptyScene(const std::string& name = "Test") {
        runtime.scenes().Register(name, [](Scene&) {});
        runtime.scenes().LoadSceneAsync(name);
        runtime.RunFrame(1.f / 60);
        return *runtime.scenes().GetSceneByName(name);
    }
};

TEST_F(LifecycleTest, HooksRunInOrderOverAnObjectsLife) {
    Scene& scene = LoadEmptyScene();
    SceneObject& object = scene.CreateObject("A");
    object.AddComponent<Recorder>(&journal);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable"));
    runtime.RunFrame(1.f / 60);
    runtime.RunFrame(1.f / 60);
    object.SetActive(false);
    runtime.RunFrame(1.f / 60);  // inactive: nothing
    // Reactivating brings OnEnable back but not Start, which runs once in a behaviour's life. The
    // Destroy that follows adds nothing to the journal yet.
    object.SetActive(true);
    Destroy(object);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                     "r.LateUpdate", "r.OnDisable", "r.OnEnable"));
    runtime.RunFrame(1.f / 60);  // still updates in the frame it is destroyed in; goes at the end
    EXPECT_THAT(std::vector<std::string>(journal.end() - 4, journal.end()),
                ElementsAre("r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndDisabledBehaviourOnlyAwakes) {
    Scene& scene = LoadEmptyScene();
    SceneObject& object = scene.CreateObject("A");
    // Deactivated before the component is added, which is what holds Awake back until the first
    // activation.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty());
    recorder.SetEnabled(false);
    object.SetActive(true);
    runtime.RunFrame(1.f / 60);
    // Activation wakes the behaviour even though it is disabled, but OnEnable and Start wait until
    // it is enabled too.
    EXPECT_THAT(journal, ElementsAre("r.Awake"));
    recorder.SetEnabled(true);
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

struct Spawner : Behaviour {
    std::vector<std::string>* journal;
    bool spawned = false;
    explicit Spawner(std::vector<std::string>* j) : journal(j) {}
    void Update() override {
        if (spawned) return;
        // Set before adding, so exactly one child is made; otherwise every frame would add another
        // Recorder.
        spawned = true;
        sceneObject().AddComponent<Recorder>(journal, "child");
    }
};

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    Scene& scene = LoadEmptyScene();
    scene.CreateObject("A").AddComponent<Spawner>(&journal);
    runtime.RunFrame(1.f / 60);
    // Both hooks ran inside AddComponent, in the middle of the spawner's Update. The spawner
    // itself writes nothing to the journal.
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));  // no late update before it starts
    journal.clear();
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(journal, ElementsAre("child.Start", "child.Update", "child.LateUpdate"));
}

TEST_F(LifecycleTest, RefTestsFalseOnlyAfterTheFrameOfDestruction) {
    Scene& scene = LoadEmptyScene();
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = parent.CreateChild("Child");
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> recorder(child.AddComponent<Recorder>(&journal));
    // Only the parent is destroyed, yet the child and its component have to go with it. Until the
    // frame has ended all of them are still alive and their refs test true.
    Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(recorder);
    runtime.RunFrame(1.f / 60);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Scene& scene = LoadEmptyScene();
    SceneObject& object = scene.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(&journal);
    Destroy(recorder);
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // The recorder was the only behaviour, so it has also left the runtime's own list, not just
    // its object.
    EXPECT_EQ(runtime.behaviourCount(), 0u);
}

struct Marker : Behaviour {};
struct OtherMarker : Marker {};

TEST_F(LifecycleTest, FindObjectsOfTypeGoesBySceneThenCreationOrder) {
    runtime.scenes().Register("First", [](Scene&) {});
    runtime.scenes().Register("Second", [](Scene&) {});
    runtime.scenes().LoadSceneAsync("First");
    runtime.scenes().LoadSceneAsync("Second");
    runtime.RunFrame(1.f / 60);
    Scene& first = *runtime.scenes().GetSceneByName("First");
    Scene& second = *runtime.scenes().GetSceneByName("Second");
    // Created first but in the scene loaded second, so it must come last in the result: scene
    // order outranks creation order.
    auto& b1 = second.CreateObject("b1").AddComponent<Marker>();
    auto& a1 = first.CreateObject("a1").AddComponent<OtherMarker>();
    auto& a2 = first.CreateObject("a2").AddComponent<Marker>();
    SceneObject& hidden = first.CreateObject("off");
    hidden.AddComponent<Marker>();
    // An inactive object hides its behaviours from the plain search; passing true finds them,
    // which makes 4.
    hidden.SetActive(false);
    EXPECT_THAT(runtime.FindObjectsOfType<Marker>(), ElementsAre(&a1, &a2, &b1));
    EXPECT_EQ(runtime.FindObjectsOfType<Marker>(true).size(), 4u);
    EXPECT_THAT(runtime.FindObjectsOfType<OtherMarker>(), ElementsAre(&a1));
}

struct FixedCounter : Behaviour {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        // Inside a fixed step deltaTime is the length of the step, 0.02 s here, and not that of
        // the 1/60 s frame around it.
        seenDelta = GetTime().deltaTime;
    }
};

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    Scene& scene = LoadEmptyScene();
    auto& counter = scene.CreateObject("A").AddComponent<FixedCounter>();
    runtime.RunFrame(1.f / 60);  // starts
    counter.steps = 0;
    for (int i = 0; i < 60; ++i) runtime.RunFrame(1.f / 60);
    // A frame is shorter than a step, so some frames run none and the rest carries over. That
    // remainder can shift the count by one.
    EXPECT_NEAR(counter.steps, 50, 1);  // one second at 0.02 s per step
    EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    counter.steps = 0;
    runtime.time().timeScale = 0.f;
    for (int i = 0; i < 60; ++i) runtime.RunFrame(1.f / 60);
    EXPECT_EQ(counter.steps, 0);
}

TEST(RuntimeTest, MainThreadQueueRunsPostedWorkInTheNextFrameOnTheMainThread) {
    Runtime runtime;
    std::vector<bool> onMain;
    // The worker only posts; the inner function runs later, inside RunFrame. Only the main thread
    // touches the vector, so it needs no lock.
    std::thread worker([&] { runtime.mainThread().Post([&] { onMain.push_back(runtime.mainThread().IsMainThread()); }); });
    worker.join();
    // The worker has been joined, so the work is surely queued by now and still has not run.
    EXPECT_TRUE(onMain.empty());
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(onMain, ElementsAre(true));
}

TEST(RuntimeTest, ClocksAdvanceAndScaleApartFromRealTime) {
    Runtime runtime;
    runtime.time().timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) runtime.RunFrame(1.f / 60);
    EXPECT_EQ(runtime.time().frameCount, 60);
    EXPECT_NEAR(runtime.time().time, 0.5f, 1e-4);
    EXPECT_NEAR(runtime.time().unscaledTime, 1.f, 1e-4);
    EXPECT_NEAR(runtime.time().realtimeSinceStartup, 1.0, 1e-4);
}

TEST(RuntimeTest, RealtimeTimersFireWhenDueEvenWithTimeStopped) {
    Runtime runtime;
    runtime.time().timeScale = 0.f;
    int fired = 0;
    runtime.ScheduleRealtime(0.1, [&] { ++fired; });
    // Five frames are about 0.083 s, short of the 0.1 s delay, and two more make about 0.117 s.
    // The sixth would land on 0.1 itself, where rounding decides, so nothing is checked there.
    for (int i = 0; i < 5; ++i) runtime.RunFrame(1.f / 60);
    EXPECT_EQ(fired, 0);
    for (int i = 0; i < 2; ++i) runtime.RunFrame(1.f / 60);
    EXPECT_EQ(fired, 1);
}

}  // namespace
