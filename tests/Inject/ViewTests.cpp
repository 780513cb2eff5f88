#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Inject/Context.h>
#include <Inject/InjectableView.h>
#include <Inject/Signal.h>
#include <Inject/LazyInject.h>
#include <Inject/View.h>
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

struct Hud : InjectableView<Hud> {};

struct Ping : Signal<> {};

// Subscribes for as long as it lives, the way gameplay views follow application-wide signals.
struct PingListener : View {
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
        runtime.RunFrame(1.f / 60);
        scene = runtime.scenes().GetSceneByName("S");
        binder.Bind<Counter>().ToSingleton();
    }
    void TearDown() override { Context::Clear(); }
};

TEST_F(ViewTest, ViewMadeBeforeTheContextIsInjectedWhenItIsPublished) {
    auto& early = scene->CreateObject("early").AddComponent<CounterView>();
    Engine::Ref<CounterView> gone(scene->CreateObject("gone").AddComponent<CounterView>());
    Engine::Destroy(gone->sceneObject());
    runtime.RunFrame(1.f / 60);
    EXPECT_FALSE(early.injected());
    Context::Publish(binder);
    EXPECT_TRUE(early.injected());
    EXPECT_TRUE(early.postConstructed);
    auto& late = scene->CreateObject("late").AddComponent<CounterView>();
    EXPECT_TRUE(late.injected());
    EXPECT_EQ(late.counter, early.counter);
}

TEST_F(ViewTest, InjectableViewRebindsItselfWhenItStarts) {
    Context::Publish(binder);
    LazyInject<Hud> lazy;
    lazy.Fill(binder);
    auto& first = scene->CreateObject("hud1").AddComponent<Hud>();
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(binder.GetInstance<Hud>().get(), &first);
    Engine::Destroy(first.sceneObject());
    auto& second = scene->CreateObject("hud2").AddComponent<Hud>();
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(binder.GetInstance<Hud>().get(), &second);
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
        EXPECT_EQ(ping->listenerCount(), 2u);
        ping->Dispatch();
        EXPECT_EQ(runtime.FindObjectOfType<PingListener>()->heard, 1);
        runtime.scenes().UnloadSceneAsync("Level");
        runtime.RunFrame(1.f / 60);
        EXPECT_EQ(ping->listenerCount(), 0u);
    }
}

}  // namespace
