/*
 * Follows views from creation to destruction: when they are injected, when they bind themselves,
 * and what they leave behind. Publishing a context connects a binder to the views: those already
 * waiting are injected at once, later ones as they are added. Starting, loading and destroying are
 * carried out by the runtime's frames, which is why the tests run a frame before they look at the
 * result. The published context is global state, so the fixture clears it after each test.
 */
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Inject/Context.h>
#include <Inject/InjectableView.h>
#include <Inject/Signal.h>
#include <Inject/LazyInject.h>
#include <Inject/View.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Inject;

namespace {

struct Counter {
    int value = 0;
};

struct CounterView : View {
    std::shared_ptr<Counter> counter;
    bool postConstructed = false;
    void InjectFrom(InjectionBinder& binder) override { counter = binder.GetInstance<Counter>(); }
    void PostConstruct() override { postConstructed = true; }
};

// Passes itself to its base so that the binding is made under Hud, the type the tests ask for.
struct Hud : InjectableView<Hud> {};

// Needs a binding the test does not make.
struct Missing {};
struct NeedsMissing : View {
    std::shared_ptr<Missing> missing;
    int starts = 0, updates = 0;
    void InjectFrom(InjectionBinder& binder) override { missing = binder.GetInstance<Missing>(); }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

struct Ping : Signal<> {};

// Subscribes for as long as it lives, the way gameplay views follow application-wide signals.
struct PingListener : View {
    // Ends the listener together with the view. The lambda below captures a bare this, so a
    // listener that stayed would be called on a destroyed view.
    Subscription subscription;
    int heard = 0;
    void InjectFrom(InjectionBinder& binder) override {
        subscription = binder.GetInstance<Ping>()->Subscribe([this] { ++heard; });
    }
};

struct ViewTest : ::testing::Test {
    Engine::Runtime runtime;
    InjectionBinder binder;
    Engine::Scene* scene = nullptr;
    void SetUp() override {
        runtime.scenes().Register("S", [](Engine::Scene&) {});
        runtime.scenes().LoadSceneAsync("S");
        // Loading is asynchronous: the scene can be looked up by name after this frame.
        runtime.RunFrame(1.f / 60);
        scene = runtime.scenes().GetSceneByName("S");
        // A singleton, so that two views can be shown to share one Counter.
        binder.Bind<Counter>().ToSingleton();
    }
    // Runs before the fixture's members are destroyed, so the context does not go on pointing to a
    // dead binder when the next test starts.
    void TearDown() override { Context::Clear(); }
};

TEST_F(ViewTest, ViewMadeBeforeTheContextIsInjectedWhenItIsPublished) {
    auto& early = scene->CreateObject("early").AddComponent<CounterView>();
    // This view waits for a context too, but is destroyed before there is one. Publish must pass
    // over it.
    Engine::Ref<CounterView> gone(scene->CreateObject("gone").AddComponent<CounterView>());
    Engine::Destroy(gone->sceneObject());
    runtime.RunFrame(1.f / 60);
    EXPECT_FALSE(early.injected());
    Context::Publish(binder);
    EXPECT_TRUE(early.injected());
    EXPECT_TRUE(early.postConstructed);
    auto& late = scene->CreateObject("late").AddComponent<CounterView>();
    // No frame has run since the view was added: with a context in place, AddComponent itself
    // injects it.
    EXPECT_TRUE(late.injected());
    EXPECT_EQ(late.counter, early.counter);
}

TEST_F(ViewTest, InjectableViewRebindsItselfWhenItStarts) {
    Context::Publish(binder);
    LazyInject<Hud> lazy;
    lazy.Fill(binder);
    auto& first = scene->CreateObject("hud1").AddComponent<Hud>();
    runtime.RunFrame(1.f / 60);
    // Compared by address, because the binder has to hand out the very component that sits in the
    // scene.
    EXPECT_EQ(binder.GetInstance<Hud>().get(), &first);
    Engine::Destroy(first.sceneObject());
    auto& second = scene->CreateObject("hud2").AddComponent<Hud>();
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(binder.GetInstance<Hud>().get(), &second);
    // Filled before the first Hud existed but not read until now, so its first lookup finds the
    // second one.
    EXPECT_EQ(lazy.Value().get(), &second);
}

TEST_F(ViewTest, ReloadingASceneLeavesNoListenerBehind) {
    binder.Bind<Ping>().ToSingleton();
    Context::Publish(binder);
    auto ping = binder.GetInstance<Ping>();
    runtime.scenes().Register("Level", [](Engine::Scene& level) {
        level.CreateObject("a").AddComponent<PingListener>();
        level.CreateObject("b").AddComponent<PingListener>();
    });
    for (int reload = 0; reload < 3; ++reload) {
        runtime.scenes().LoadSceneAsync("Level");
        runtime.RunFrame(1.f / 60);
        // Two listeners in each round; views that left theirs behind would make this 4 and then 6.
        EXPECT_EQ(ping->listenerCount(), 2u);
        ping->Dispatch();
        // The views are new in each round, so they have heard just this round's dispatch.
        EXPECT_EQ(runtime.FindObjectOfType<PingListener>()->heard, 1);
        runtime.scenes().UnloadSceneAsync("Level");
        runtime.RunFrame(1.f / 60);
        EXPECT_EQ(ping->listenerCount(), 0u);
    }
}

TEST_F(ViewTest, AViewWhoseInjectionFailsIsLoggedAndNeverStarts) {
    TestSupport::LogCapture log;
    Context::Publish(binder);
    auto& now = scene->CreateObject("now").AddComponent<NeedsMissing>();
    // With the context gone, the next view cannot be injected on creation and has to wait. The
    // test thus covers both ways to fail: inside AddComponent, and inside Publish.
    Context::Clear();
    auto& pending = scene->CreateObject("pending").AddComponent<NeedsMissing>();  // injected when published
    Context::Publish(binder);
    // Gives the views several frames in which they would start and update if they were still
    // enabled.
    for (int i = 0; i < 3; ++i) runtime.RunFrame(1.f / 60);
    // A failed injection leaves the component in its scene, so both references can still be read.
    for (NeedsMissing* view : {&now, &pending}) {
        EXPECT_FALSE(view->injected());
        EXPECT_FALSE(view->enabled());
        EXPECT_EQ(view->starts, 0);
        EXPECT_EQ(view->updates, 0);
    }
    EXPECT_TRUE(log.ContainsPart("Exception in NeedsMissing injection of now: No binding for"));
    EXPECT_TRUE(log.ContainsPart("Exception in NeedsMissing injection of pending: No binding for"));
}

TEST_F(ViewTest, AnInjectableViewTakesItsBindingWithItButNeverAYoungerViewsOne) {
    Context::Publish(binder);
    auto& first = scene->CreateObject("hud1").AddComponent<Hud>();
    runtime.RunFrame(1.f / 60);
    Engine::Destroy(first.sceneObject());
    runtime.RunFrame(1.f / 60);
    // Gone with its view, so nothing resolves to freed memory.
    EXPECT_EQ(binder.GetBinding<Hud>(), nullptr);
    EXPECT_THROW(binder.GetInstance<Hud>(), InjectionError);

    // A restart: the new scene's view binds itself before the old one is destroyed.
    auto& old = scene->CreateObject("old").AddComponent<Hud>();
    runtime.RunFrame(1.f / 60);
    auto& young = scene->CreateObject("young").AddComponent<Hud>();
    runtime.RunFrame(1.f / 60);
    // The binding belongs to the younger view by now. The old one has to see that before removing
    // anything, or the lookup below would throw.
    Engine::Destroy(old.sceneObject());
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(binder.GetInstance<Hud>().get(), &young);
    LazyInject<Hud> lazy;
    lazy.Fill(binder);
    EXPECT_EQ(lazy.Value().get(), &young);
}

}  // namespace
