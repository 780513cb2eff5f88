#include "Recorder.h"

#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Pair;
using namespace Engine;

namespace {

constexpr float kFrame = 1.f / 60;

using Calls = std::map<std::string, int>;

// Throws in one chosen hook, every time it is called, and counts the calls of every hook (in a map
// that outlives it).
struct Faulty : Behaviour {
    Faulty(std::string failing, Calls* calls) : failing(std::move(failing)), calls(calls) {}
    std::string failing;
    Calls* calls;
    void Hit(const std::string& hook) {
        ++(*calls)[hook];
        if (hook == failing) throw std::runtime_error("broke in " + hook);
    }
    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void Start() override { Hit("Start"); }
    void Update() override { Hit("Update"); }
    void FixedUpdate() override { Hit("FixedUpdate"); }
    void LateUpdate() override { Hit("LateUpdate"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnDestroy() override { Hit("OnDestroy"); }
};

struct Counter : Behaviour {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

std::size_t CountLines(const TestSupport::LogCapture& log, const std::string& text) {
    const auto all = log.texts();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
}

struct FaultIsolationTest : ::testing::Test {
    TestSupport::LogCapture log;
    Calls sceneCalls;  // outlives the runtime, whose shutdown still calls hooks
    Runtime runtime;
    Scene* scene = nullptr;
    void SetUp() override {
        runtime.time().fixedDeltaTime = kFrame;  // one fixed step per frame
        runtime.scenes().Register("S", [](Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        runtime.RunFrame(kFrame);
        scene = runtime.scenes().GetSceneByName("S");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
    }
};

// Every hook of the lifecycle, failing on every call: the faulty behaviour still goes through its
// whole life, the behaviour after it in the frame misses nothing, and each throw is one log line
// naming the object and the hook.
TEST_F(FaultIsolationTest, AThrowingHookOfAnyKindIsLoggedOncePerThrowAndTheFrameGoesOn) {
    for (const std::string hook : {"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        log.Clear();
        Calls calls;
        SceneObject& object = scene->CreateObject("Faulty");
        object.AddComponent<Faulty>(hook, &calls);
        auto& counter = scene->CreateObject("Healthy").AddComponent<Counter>();
        Run(3);
        object.SetActive(false);
        object.SetActive(true);
        Run(2);
        Destroy(object);
        Run(1);

        EXPECT_EQ(counter.updates, 6);
        EXPECT_EQ(counter.lateUpdates, 6);
        EXPECT_FALSE(runtime.time().inFixedStep);
        // The failure did not cut the lifecycle short.
        // (No fixed step in the first frame: it comes before Start.)
        EXPECT_THAT(calls, ElementsAre(Pair("Awake", 1), Pair("FixedUpdate", 5), Pair("LateUpdate", 6), Pair("OnDestroy", 1),
                                       Pair("OnDisable", 2), Pair("OnEnable", 2), Pair("Start", 1), Pair("Update", 6)));
        EXPECT_EQ(CountLines(log, "Exception in " + hook + " of Faulty: broke in " + hook),
                  static_cast<std::size_t>(calls[hook]));
        EXPECT_EQ(log.Count(LogLevel::Exception), static_cast<std::size_t>(calls[hook]));
    }
}

// Callbacks that are not behaviour hooks: each failure (anything thrown, not only std::exception)
// is logged where it happened and the rest of the frame still runs.
TEST_F(FaultIsolationTest, AThrowingCallbackOfAnyKindIsLoggedAndTheFrameCompletes) {
    struct Case {
        const char* name;
        std::function<void(Runtime&, SceneObject&)> arm;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"queued action", [](Runtime& r, SceneObject&) { r.mainThread().Post([] { throw 42; }); },
         "Exception in queued action of main thread queue: unknown error"},
        {"realtime timer", [](Runtime& r, SceneObject&) { r.ScheduleRealtime(0, [] { throw std::runtime_error("t"); }); },
         "Exception in realtime timer of Runtime: t"},
        {"frame hook",
         [](Runtime& r, SceneObject&) {
             const int id = r.AddFrameHook(FrameStage::Tweens, [] { throw std::runtime_error("h"); });
             r.ScheduleRealtime(0.05, [&r, id] { r.RemoveFrameHook(id); });
         },
         "Exception in Tweens frame hook of Runtime: h"},
        {"fixed-step hook",
         [](Runtime& r, SceneObject&) {
             const int id = r.AddFrameHook(FrameStage::Physics, [] { throw std::runtime_error("p"); });
             r.ScheduleRealtime(0.05, [&r, id] { r.RemoveFrameHook(id); });
         },
         "Exception in Physics frame hook of Runtime: p"},
        {"routine wait",
         [](Runtime&, SceneObject& o) {
             o.GetComponent<Counter>()->StartCoroutine([]() -> Routine {
                 co_await WaitUntil([]() -> bool { throw std::runtime_error("w"); });
             }());
         },
         "Exception in routine wait of Host: w"},
        {"scene operation callback",
         [](Runtime& r, SceneObject&) {
             r.scenes().Register("Other", [](Scene&) {});
             r.scenes().LoadSceneAsync("Other")->OnCompleted([] { throw std::runtime_error("c"); });
         },
         "Exception in completion callback of scene operation: c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        SceneObject& host = scene->CreateObject("Host");
        auto& counter = host.AddComponent<Counter>();
        runtime.RunFrame(kFrame);
        c.arm(runtime, host);
        Ref<SceneObject> doomed(&scene->CreateObject("Doomed"));
        Destroy(*doomed);
        Run(4);
        EXPECT_EQ(counter.lateUpdates, 5);
        EXPECT_FALSE(doomed) << "deferred destruction ran";
        EXPECT_FALSE(runtime.time().inFixedStep);
        EXPECT_THAT(log.texts(), Contains(c.logged));
        Destroy(host);
        runtime.RunFrame(kFrame);
    }
}

// A scene whose object throws in Awake still loads, and the other scene operations due in the same
// frame (another load, an unload) complete too: a scene switch waiting on them does not hang.
TEST_F(FaultIsolationTest, ALoadWhoseObjectThrowsInAwakeKeepsTheOtherOperationsOfItsFrame) {
    runtime.scenes().Register("Broken", [&](Scene& s) {
        s.CreateObject("Faulty").AddComponent<Faulty>("Awake", &sceneCalls);
        s.CreateObject("Fine").AddComponent<Counter>();
    });
    runtime.scenes().Register("Next", [](Scene& s) { s.CreateObject("Next").AddComponent<Counter>(); });
    auto broken = runtime.scenes().LoadSceneAsync("Broken");
    auto next = runtime.scenes().LoadSceneAsync("Next");
    auto unload = runtime.scenes().UnloadSceneAsync(*scene);
    runtime.RunFrame(kFrame);
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(next->isDone());
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(runtime.scenes().sceneCount(), 2);
    EXPECT_TRUE(log.Contains("Exception in Awake of Faulty: broke in Awake"));
    auto counters = runtime.FindObjectsOfType<Counter>();
    ASSERT_EQ(counters.size(), 2u);
    for (auto* c : counters) EXPECT_EQ(c->updates, 1) << c->sceneObject().name();
}

// Destroy hooks that ask for their own scene's unload again (while that unload is finishing), or a
// completion callback that asks for a scene unloading in the same pass: each is one unload. Under
// ASan a second one would read the freed scene a frame later.
TEST_F(FaultIsolationTest, UnloadingASceneThatIsAlreadyBeingUnloadedDoesNothingMore) {
    struct AsksAgain : Behaviour {
        std::shared_ptr<AsyncOperation>* again;
        explicit AsksAgain(std::shared_ptr<AsyncOperation>* a) : again(a) {}
        void OnDestroy() override { *again = Runtime::Current().scenes().UnloadSceneAsync(sceneObject().scene()->name()); }
    };
    std::shared_ptr<AsyncOperation> again;
    runtime.scenes().Register("A", [&](Scene& s) { s.CreateObject("a").AddComponent<AsksAgain>(&again); });
    runtime.scenes().Register("B", [](Scene& s) { s.CreateObject("b").AddComponent<Counter>(); });
    runtime.scenes().LoadSceneAsync("A");
    runtime.scenes().LoadSceneAsync("B");
    runtime.RunFrame(kFrame);
    Scene* b = runtime.scenes().GetSceneByName("B");
    ASSERT_NE(b, nullptr);

    auto first = runtime.scenes().UnloadSceneAsync("A");
    auto unloadB = runtime.scenes().UnloadSceneAsync(*b);
    std::shared_ptr<AsyncOperation> fromCallback;
    first->OnCompleted([&] { fromCallback = runtime.scenes().UnloadSceneAsync(*b); });
    Run(3);
    EXPECT_EQ(again, first);
    EXPECT_EQ(fromCallback, unloadB);
    EXPECT_TRUE(unloadB->isDone());
    EXPECT_EQ(runtime.scenes().sceneCount(), 1);
    EXPECT_EQ(runtime.scenes().GetSceneAt(0).name(), "S");
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

}  // namespace
