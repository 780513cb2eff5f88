/*
 * Loads, unloads and replaces scenes, and builds object trees from templates, checking the hooks
 * that run and the scenes that remain. A load or unload request returns an operation at once and
 * takes effect when a frame runs, so the tests make their requests and then call RunFrame. The
 * builders registered by the fixture put a Recorder in each scene, and the recorders share one
 * journal, which shows the order of hooks across scenes.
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

struct SceneTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the runtime, whose shutdown still calls hooks
    Runtime runtime;
    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) {
            // The captured name points to a string literal, so it stays valid after this loop,
            // when the builder runs in a later frame.
            runtime.scenes().Register(name, [this, name](Scene& scene) {
                scene.CreateObject(std::string(name) + "-root").AddComponent<Recorder>(&journal, name);
            });
        }
    }
    // Names in the manager's order. The persistent scene is not among them: after B is loaded in
    // place of all, the list is just B, though the kept object still lives in the persistent
    // scene.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < runtime.scenes().sceneCount(); ++i) names.push_back(runtime.scenes().GetSceneAt(i).name());
        return names;
    }
};

TEST_F(SceneTest, LoadingCompletesOnALaterFrameAndTheFirstSceneBecomesActive) {
    auto op = runtime.scenes().LoadSceneAsync("A");
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(journal.empty());
    runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(runtime.scenes().GetActiveScene()->name(), "A");
    // The whole scene is built before anything in it wakes; Start comes in the same frame's start stage.
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

// The name is checked at the call, so the error comes without a frame being run.
TEST_F(SceneTest, UnknownSceneIsAnError) { EXPECT_THROW(runtime.scenes().LoadSceneAsync("Nope"), std::invalid_argument); }

TEST_F(SceneTest, AdditiveLoadsKeepOrderAndUnloadDestroysOnlyThatScene) {
    runtime.scenes().LoadSceneAsync("A");
    runtime.scenes().LoadSceneAsync("B");
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(LoadedNames(), ElementsAre("A", "B"));
    auto first = runtime.scenes().UnloadSceneAsync("A");
    auto second = runtime.scenes().UnloadSceneAsync("A");
    EXPECT_EQ(first, second);  // asking again while it is going gives the same operation
    // Cleared after both requests, yet A's OnDisable and OnDestroy are still expected below: the
    // unload runs in the frame, ahead of the update stage, so A gets no further Update.
    journal.clear();
    runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(first->isDone());
    EXPECT_THAT(LoadedNames(), ElementsAre("B"));
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "A.OnDestroy", "B.Update", "B.LateUpdate"));
    EXPECT_EQ(runtime.scenes().GetActiveScene()->name(), "B");  // the active scene moved on
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadingOneSceneInPlaceOfAll) {
    runtime.scenes().LoadSceneAsync("A");
    runtime.RunFrame(1.f / 60);
    SceneObject& keeper = runtime.scenes().GetSceneByName("A")->CreateObject("keeper");
    Ref<SceneObject> keeperRef(keeper);
    // Moves the object out of A before the load that removes A; left there, it would go with its
    // scene and the Ref would read as gone.
    runtime.scenes().DontDestroyOnLoad(keeper);
    runtime.scenes().LoadSceneAsync("B", LoadSceneMode::Single);
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(LoadedNames(), ElementsAre("B"));
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(keeperRef->scene(), &runtime.scenes().persistentScene());
}

TEST_F(SceneTest, ReloadingASceneWhileTheOldOneIsUnloadingGivesTwoDistinctScenes) {
    runtime.scenes().LoadSceneAsync("A");
    runtime.RunFrame(1.f / 60);
    Scene* old = runtime.scenes().GetSceneByName("A");
    runtime.scenes().UnloadSceneAsync(*old);
    // The old A has only been asked to go and no frame has run, so this request is made while both
    // share the name. After the frame exactly one A must be listed.
    auto load = runtime.scenes().LoadSceneAsync("A");
    runtime.RunFrame(1.f / 60);
    ASSERT_TRUE(load->isDone());
    EXPECT_THAT(LoadedNames(), ElementsAre("A"));
    EXPECT_NE(runtime.scenes().GetSceneByName("A"), nullptr);
    EXPECT_TRUE(runtime.scenes().SetActiveScene(*runtime.scenes().GetSceneByName("A")));
}

TEST_F(SceneTest, CompletionCallbacksRunOnceAndLateSubscribersRunAtOnce) {
    auto op = runtime.scenes().LoadSceneAsync("C");
    int calls = 0;
    op->OnCompleted([&] { ++calls; });
    runtime.RunFrame(1.f / 60);
    runtime.RunFrame(1.f / 60);
    // The first callback has run once by now, in the first of the two frames, and this one runs
    // inside the call: 1 + 1 = 2. A callback repeated every frame would give 3.
    op->OnCompleted([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(TemplateTest, InstantiateBuildsAFreshTreeThatWakesWhole) {
    std::vector<std::string> journal;
    Runtime runtime;
    runtime.scenes().Register("S", [](Scene&) {});
    runtime.scenes().LoadSceneAsync("S");
    runtime.RunFrame(1.f / 60);
    runtime.resources().RegisterTemplate("UI/Window", [&](SceneObject& root) {
        root.AddComponent<Recorder>(&journal, "root");
        root.CreateChild("Child").AddComponent<Recorder>(&journal, "child");
        // Pushed after both components are added, so finding it at index 0 shows that no Awake ran
        // while the tree was being built.
        journal.push_back("built");
    });
    SceneObject* a = runtime.resources().Instantiate("UI/Window", nullptr);
    SceneObject* b = runtime.resources().Instantiate("UI/Window", nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // The object is named after the last part of the template's path.
    EXPECT_EQ(a->name(), "Window");
    EXPECT_EQ(a->transform().childCount(), 1u);
    EXPECT_EQ(journal[0], "built");
    EXPECT_EQ(journal[1], "root.Awake");
    EXPECT_EQ(runtime.resources().Instantiate("UI/Missing", nullptr), nullptr);
}

}  // namespace
