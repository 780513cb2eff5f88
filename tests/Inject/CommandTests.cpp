#include <Inject/CommandBinder.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Inject;

namespace {

std::vector<std::string> g_journal;
std::vector<Command*> g_held;

struct Go : Signal<> {};
struct Scored : Signal<int, std::string> {};

struct First : Command {
    void Execute() override { g_journal.push_back("first"); }
};
struct Holding : Command {
    void Execute() override {
        g_journal.push_back("holding");
        Retain();
        g_held.push_back(this);
    }
};
struct Last : Command {
    void Execute() override { g_journal.push_back("last"); }
};
struct Failing : Command {
    void Execute() override {
        g_journal.push_back("failing");
        throw std::runtime_error("step broke");
    }
};
struct ReleasesAtOnce : Command {
    void Execute() override {
        Retain();
        g_journal.push_back("quick");
        Release();
    }
};
struct ReadsArguments : Command {
    int points = 0;
    std::string who;
    void InjectFrom(InjectionBinder& binder) override {
        points = *binder.GetInstance<int>();
        who = *binder.GetInstance<std::string>();
    }
    void Execute() override { g_journal.push_back(who + ":" + std::to_string(points)); }
};

struct CommandTest : ::testing::Test {
    InjectionBinder injection;
    CommandBinder commands{injection};
    void SetUp() override {
        g_journal.clear();
        g_held.clear();
    }
};

TEST_F(CommandTest, SequenceWaitsForARetainedCommandUntilItReleases) {
    commands.Bind<Go>().To<First>().To<Holding>().To<Last>().InSequence();
    injection.GetInstance<Go>()->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("first", "holding"));
    ASSERT_EQ(g_held.size(), 1u);
    g_held[0]->Release();
    EXPECT_THAT(g_journal, ElementsAre("first", "holding", "last"));
    EXPECT_EQ(commands.runningCount(), 0u);
}

TEST_F(CommandTest, NeverReleasedCommandHoldsItsSequenceAndEachDispatchMakesFreshCommands) {
    commands.Bind<Go>().To<Holding>().To<Last>().InSequence();
    auto go = injection.GetInstance<Go>();
    go->Dispatch();
    go->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("holding", "holding"));
    ASSERT_EQ(g_held.size(), 2u);
    EXPECT_NE(g_held[0], g_held[1]);
    EXPECT_EQ(commands.runningCount(), 2u);
}

TEST_F(CommandTest, CommandReleasedInsideExecuteLetsTheSequenceGoOnAtOnce) {
    commands.Bind<Go>().To<ReleasesAtOnce>().To<Last>().InSequence();
    injection.GetInstance<Go>()->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("quick", "last"));
}

TEST_F(CommandTest, WithoutSequenceEveryCommandStartsInTheSameDispatch) {
    commands.Bind<Go>().To<Holding>().To<First>().To<Holding>().To<Last>();
    injection.GetInstance<Go>()->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("holding", "first", "holding", "last"));
    EXPECT_EQ(commands.runningCount(), 1u);  // the retained ones are kept alive
    for (auto* c : g_held) c->Release();
    EXPECT_EQ(commands.runningCount(), 0u);
}

TEST_F(CommandTest, AFailingStepIsLoggedAndStopsItsSequenceOnly) {
    TestSupport::LogCapture log;
    commands.Bind<Go>().To<First>().To<Failing>().To<Last>().InSequence();
    injection.GetInstance<Go>()->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("first", "failing"));
    EXPECT_TRUE(log.ContainsPart("step broke"));
    injection.GetInstance<Go>()->Dispatch();  // the next dispatch runs again
    EXPECT_EQ(g_journal.size(), 4u);
}

TEST_F(CommandTest, SignalArgumentsAreInjectableByType) {
    commands.Bind<Scored>().To<ReadsArguments>();
    injection.GetInstance<Scored>()->Dispatch(3, "ann");
    injection.GetInstance<Scored>()->Dispatch(9, "bob");
    EXPECT_THAT(g_journal, ElementsAre("ann:3", "bob:9"));
    EXPECT_EQ(injection.TryGetInstance<int>(), nullptr);  // arguments do not leak into the context
}

TEST_F(CommandTest, BindingCommandsMakesTheSignalASingleInstance) {
    commands.Bind<Go>().To<First>();
    commands.Bind<Go>().To<Last>();  // the same binding grows
    EXPECT_EQ(injection.GetInstance<Go>(), injection.GetInstance<Go>());
    injection.GetInstance<Go>()->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("first", "last"));
}

}  // namespace
