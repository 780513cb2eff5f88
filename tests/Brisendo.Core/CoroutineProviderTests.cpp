/*
 * Tests the per-frame and delayed callbacks of a root component, and the scenes that bring the
 * application root to life. ProviderTest puts a CoroutinerContextView into an empty scene; its
 * tests register callbacks, mostly ones that append to calls, and step the runtime by hand, so
 * what runs in which frame can be read from the list. The last two tests use a runtime of their
 * own and share AppRoot::Inited, a static flag that outlives a runtime and is therefore cleared
 * before each.
 */
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Core/StartSceneLoader.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Inject/Context.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Brisendo::Core;

namespace {

struct ProviderTest : ::testing::Test {
    std::vector<std::string> calls;
    Engine::Runtime runtime;
    CoroutinerContextView* view = nullptr;
    void SetUp() override {
        runtime.scenes().Register("S", [](Engine::Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        // The load is asynchronous, so a frame has to pass before the scene can be looked up by
        // name.
        runtime.RunFrame(1.f / 60);
        view = &runtime.scenes().GetSceneByName("S")->CreateObject("root").AddComponent<CoroutinerContextView>();
        runtime.RunFrame(1.f / 60);
    }
};

TEST_F(ProviderTest, PerFrameCallbacksRunInOrderUpdateBeforeLateUpdate) {
    Action late = [&] { calls.push_back("late"); };
    Action a = [&] { calls.push_back("a"); };
    Action b = [&] { calls.push_back("b"); };
    // Registered first and yet run last: the late list follows the whole update list, whatever the
    // order of registration between the two.
    view->PerformOnLateUpdate(late);
    view->PerformOnUpdate(a);
    view->PerformOnUpdate(b);
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(calls, ElementsAre("a", "b", "late"));
}

TEST_F(ProviderTest, StopActionRemovesOneRegistrationFromEachList) {
    Action a = [&] { calls.push_back("a"); };
    view->PerformOnUpdate(a);
    view->PerformOnUpdate(a);
    view->PerformOnLateUpdate(a);
    // Takes away one of the two update registrations and the single late one, which leaves one
    // call per frame.
    view->StopAction(a);
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(calls, ElementsAre("a"));
    // Only the second update registration is left to remove; that the late list no longer holds
    // the action is no error.
    view->StopAction(a);
    view->StopAction(Action([] {}));  // unknown: ignored
    calls.clear();
    runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProviderTest, DelayedInvokeWaitsGameTimeOrOneFrame) {
    // Zero and a negative delay act alike: the action does not run inside the call but in the next
    // frame.
    for (float delay : {0.f, -1.f}) {
        calls.clear();
        view->DelayedInvoke([&] { calls.push_back("now"); }, delay);
        EXPECT_TRUE(calls.empty());
        runtime.RunFrame(1.f / 60);
        EXPECT_THAT(calls, ElementsAre("now"));
    }
    calls.clear();
    view->DelayedInvoke([&] { calls.push_back("later"); }, 0.5f);
    // The 60 frames would add up to a whole second, but at scale 0 game time stands still, so the
    // half second does not run down.
    runtime.time().timeScale = 0.f;
    for (int i = 0; i < 60; ++i) runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(calls.empty());
    runtime.time().timeScale = 1.f;
    // Half a second is 30 frames of 1/60; one more leaves room for rounding in the sum.
    for (int i = 0; i < 31; ++i) runtime.RunFrame(1.f / 60);
    EXPECT_THAT(calls, ElementsAre("later"));
    view->DelayedInvoke(Action(), 0.f);  // absent action: nothing happens
    runtime.RunFrame(1.f / 60);
}

TEST_F(ProviderTest, AHandleStopsExactlyItsOwnRegistrationWhenItGoes) {
    Action shared = [&] { calls.push_back("shared"); };
    view->PerformOnUpdate(shared);
    // Held in a unique_ptr so that reset() destroys the handle, while the late one is ended by
    // calling Reset() on it. Both ways must stop the registration.
    auto update = std::make_unique<Inject::Subscription>(view->RegisterOnUpdate(shared));
    auto late = view->RegisterOnLateUpdate([&] { calls.push_back("late"); });
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(calls, ElementsAre("shared", "shared", "late"));
    update.reset();
    late.Reset();
    calls.clear();
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(calls, ElementsAre("shared"));  // the plain registration of the same callback stays
}

TEST_F(ProviderTest, AHandleThatOutlivesTheRootStopsNothing) {
    auto handle = view->RegisterOnUpdate([&] { calls.push_back("a"); });
    Engine::Destroy(view->sceneObject());
    runtime.RunFrame(1.f / 60);
    // Makes sure that the view is really gone, as otherwise the Reset below would show nothing.
    ASSERT_EQ(runtime.FindObjectOfType<CoroutinerContextView>(), nullptr);
    handle.Reset();  // the root is gone: nothing to stop, nothing touched
}

TEST_F(ProviderTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    TestSupport::LogCapture log;
    view->PerformOnUpdate([&] { calls.push_back("a"); });
    view->PerformOnUpdate([] { throw std::runtime_error("callback broke"); });
    view->PerformOnUpdate([&] { calls.push_back("b"); });
    view->PerformOnLateUpdate([] { throw std::runtime_error("late callback broke"); });
    view->PerformOnLateUpdate([&] { calls.push_back("late"); });
    runtime.RunFrame(1.f / 60);
    // The second frame shows that an exception in the first does not cost the other callbacks
    // their registration.
    runtime.RunFrame(1.f / 60);
    EXPECT_THAT(calls, ElementsAre("a", "b", "late", "a", "b", "late"));
    EXPECT_TRUE(log.Contains("Exception in per-frame callback of root: callback broke"));
    EXPECT_TRUE(log.Contains("Exception in late per-frame callback of root: late callback broke"));
}

TEST(StartSceneLoaderTest, WithoutARootItWarnsAndLoadsTheStartSceneInPlaceOfAll) {
    // The flag is static and may still be true from an earlier root, in which case the test would
    // not start from a missing root.
    AppRoot::Inited = false;
    Engine::Runtime runtime;
    TestSupport::LogCapture log;
    runtime.scenes().Register("Splash", [](Engine::Scene&) {});
    runtime.scenes().Register("Game_One", [](Engine::Scene& scene) { scene.CreateObject("loader").AddComponent<StartSceneLoader>(); });
    runtime.scenes().LoadSceneAsync("Game_One");
    runtime.RunFrame(1.f / 60);
    EXPECT_TRUE(log.Contains("AppRoot has not initialized yet, loading Splash"));
    // The first frame brought in Game_One, whose loader asked for Splash; that load takes a
    // further frame.
    runtime.RunFrame(1.f / 60);
    // A count of 1 shows that Splash replaced Game_One and was not added beside it.
    ASSERT_EQ(runtime.scenes().sceneCount(), 1);
    EXPECT_EQ(runtime.scenes().GetSceneAt(0).name(), "Splash");
}

TEST(AppRootTest, StartingTheRootCreatesTheContextSurvivesSceneChangesAndSetsInited) {
    AppRoot::Inited = false;
    Engine::Runtime runtime;
    runtime.scenes().Register("Loader", [](Engine::Scene& scene) { scene.CreateObject("AppRoot").AddComponent<AppRoot>(); });
    runtime.scenes().Register("Other", [](Engine::Scene&) {});
    runtime.scenes().LoadSceneAsync("Loader");
    runtime.RunFrame(1.f / 60);
    auto* root = runtime.FindObjectOfType<AppRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(AppRoot::Inited);
    EXPECT_EQ(runtime.application().targetFrameRate, 60);
    ASSERT_NE(root->context(), nullptr);
    // The pointers are compared because the binder must hand out this very component, not a second
    // provider.
    EXPECT_EQ(root->context()->injectionBinder().GetInstance<ICoroutineProvider>().get(), root);
    // Single mode replaces the scene in which the root was made, so finding the same pointer
    // afterwards shows that the root was kept through the change.
    runtime.scenes().LoadSceneAsync("Other", Engine::LoadSceneMode::Single);
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(runtime.FindObjectOfType<AppRoot>(), root);
    // Cleared again because the flag would outlast this runtime and its root.
    AppRoot::Inited = false;
}

}  // namespace
