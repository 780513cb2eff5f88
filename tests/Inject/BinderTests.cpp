/*
 * Exercises the injection container: what a binding's scope and name decide, what a missing or
 * replaced binding leads to, and when a lazy point does its lookup. Each test builds its own
 * InjectionBinder, so no binding carries over from one test to the next. The two services return
 * different numbers, 42 and 7, and Value() therefore tells which binding answered. The injection
 * order test also needs a global pointer, because the binder creates the objects that write to its
 * vector.
 */
#include <Inject/InjectionBinder.h>
#include <Inject/LazyInject.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Inject;

namespace {

struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Service : IService {
    int Value() const override { return 42; }
};
struct OtherService : IService {
    int Value() const override { return 7; }
};

TEST(BinderTest, ScopesDecideWhetherObjectsAreShared) {
    InjectionBinder binder;
    binder.Bind<Service>();
    binder.Bind<IService>().To<Service>().ToSingleton();
    // Both temporaries live until the comparison is done, so a reused address cannot make two
    // separate objects look like one.
    EXPECT_NE(binder.GetInstance<Service>(), binder.GetInstance<Service>());
    EXPECT_EQ(binder.GetInstance<IService>(), binder.GetInstance<IService>());
    EXPECT_EQ(binder.GetInstance<IService>()->Value(), 42);

    auto value = std::make_shared<OtherService>();
    // Binding the same unnamed key again takes the place of the singleton that has already been
    // handed out above.
    binder.Bind<IService>().ToValue(value);
    EXPECT_EQ(binder.GetInstance<IService>().get(), value.get());
}

TEST(BinderTest, NamedBindingsAreChosenByName) {
    InjectionBinder binder;
    binder.Bind<IService>().To<Service>().ToSingleton();
    // The name is given last in the chain, yet the unnamed binding must survive: had it been
    // replaced, the unnamed read would give 7.
    binder.Bind<IService>().To<OtherService>().ToSingleton().ToName("other");
    EXPECT_EQ(binder.GetInstance<IService>()->Value(), 42);
    EXPECT_EQ(binder.GetInstance<IService>("other")->Value(), 7);
    EXPECT_NE(binder.GetBinding<IService>("other"), nullptr);
    EXPECT_EQ(binder.GetBinding<IService>("missing"), nullptr);
}

TEST(BinderTest, MissingBindingIsAnErrorAndUnbindRemoves) {
    InjectionBinder binder;
    EXPECT_THROW(binder.GetInstance<IService>(), InjectionError);
    binder.Bind<IService>().To<Service>();
    binder.Unbind<IService>();
    EXPECT_EQ(binder.TryGetInstance<IService>(), nullptr);
    try {
        binder.GetInstance<IService>();
    } catch (const InjectionError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("IService"));
    }
}

// Must point to a live vector before a Base or Derived is injected, since they write through it
// unchecked.
std::vector<std::string>* g_order = nullptr;

struct Base : IInjectable {
    std::shared_ptr<IService> service;
    void InjectFrom(InjectionBinder& binder) override {
        g_order->push_back("base points");
        service = binder.GetInstance<IService>();
    }
    void PostConstruct() override { g_order->push_back("base post"); }
};
struct Derived : Base {
    LazyInject<IService> lazy;
    void InjectFrom(InjectionBinder& binder) override {
        // The override hides the base version, so without this call service would stay null.
        Base::InjectFrom(binder);
        g_order->push_back("derived points");
        lazy.Fill(binder);
    }
    void PostConstruct() override {
        Base::PostConstruct();
        g_order->push_back("derived post");
    }
};

TEST(BinderTest, InjectFillsBasePointsFirstThenRunsPostConstructSteps) {
    std::vector<std::string> order;
    g_order = &order;
    InjectionBinder binder;
    binder.Bind<IService>().To<Service>().ToSingleton();
    binder.Bind<Derived>();
    auto made = binder.GetInstance<Derived>();
    // Injection is complete at both levels before the first PostConstruct, which may therefore use
    // any injected member.
    EXPECT_THAT(order, ElementsAre("base points", "derived points", "base post", "derived post"));
    EXPECT_EQ(made->service->Value(), 42);
    g_order = nullptr;
}

TEST(BinderTest, LazyInjectResolvesOnFirstReadAndKeepsTheObject) {
    InjectionBinder binder;
    LazyInject<IService> lazy;
    lazy.Fill(binder);
    binder.Bind<IService>().To<Service>();  // bound after the point was filled
    EXPECT_FALSE(lazy.resolved());
    auto first = lazy.Value();
    binder.Bind<IService>().To<OtherService>();
    // The binding has no scope and now leads to OtherService, so a second lookup would return
    // another object, with 7 instead of 42.
    EXPECT_EQ(lazy.Value(), first);
    EXPECT_EQ(lazy.Value()->Value(), 42);
}

TEST(BinderTest, ChildBinderSeesItsOwnValuesAndFallsBackToItsParent) {
    InjectionBinder parent;
    parent.Bind<IService>().To<Service>().ToSingleton();
    InjectionBinder child(&parent);
    child.Bind<int>().ToValue(std::make_shared<int>(5));
    EXPECT_EQ(*child.GetInstance<int>(), 5);
    EXPECT_EQ(child.GetInstance<IService>(), parent.GetInstance<IService>());
    // Lookup goes from child to parent, not back.
    EXPECT_EQ(parent.TryGetInstance<int>(), nullptr);
}

TEST(BinderTest, LazyInjectReadAfterItsContextHasGoneIsAClearError) {
    LazyInject<IService> lazy;
    {
        // The binding itself is good; what fails the later read is that the binder ends with this
        // block.
        InjectionBinder context;
        context.Bind<IService>().To<Service>();
        lazy.Fill(context);
    }
    try {
        lazy.Value();
        ADD_FAILURE() << "resolved from a destroyed context";
    } catch (const InjectionError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("read after its context was destroyed"));
    }
    EXPECT_THROW(LazyInject<IService>().Value(), InjectionError);  // never filled
}

}  // namespace
