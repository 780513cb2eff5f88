/*
 * Checks how commands bound to a signal run when it is dispatched: in sequence or all in one go,
 * held by Retain and let go by Release, fed with the signal's arguments, stopped by a gate, and
 * contained when they throw. The binder creates the commands, so they report through two globals:
 * a journal of words and a list of pointers to retained commands. The fixture empties both before
 * each test. Tests dispatch, compare the journal, and often read runningCount to see whether a
 * dispatch still has unfinished work.
 */
#include <Engine/Runtime.h>
#include <Inject/CommandBinder.h>
#include <Inject/LazyInject.h>
#include <TestSupport/LogCapture.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using namespace Inject;

namespace {

std::vector<std::string> g_journal;
// These pointers own nothing. They hold good while the command is retained, so a test should not
// follow one after the release that finishes it.
std::vector<Command*> g_held;

struct Go : Signal<> {};
struct Scored : Signal<int, std::string> {};

struct First : Command {
    void Execute() override { g_journal.push_back("first"); }
};
struct Holding : Command {
    void Execute() override {
        g_journal.push_back("holding");
        // Without this the command would count as finished when Execute returns. The pointer is
        // stored so that a test can call Release later.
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
        // The release comes before Execute has returned. The sequence must then go on without
        // waiting for another one.
        Release();
    }
};
struct ReadsArguments : Command {
    int points = 0;
    std::string who;
    void InjectFrom(InjectionBinder& binder) override {
        // The dispatch's arguments are looked up by type in the binder passed here and copied into
        // members, so Execute needs no binder.
        points = *binder.GetInstance<int>();
        who = *binder.GetInstance<std::string>();
    }
    void Execute() override { g_journal.push_back(who + ":" + std::to_string(points)); }
};

struct CommandTest : ::testing::Test {
    InjectionBinder injection;
    // Declared after injection because it is built from it: members are constructed in this order
    // and destroyed in reverse.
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
    // The rest of the sequence runs inside this call, so "last" is in the journal and the run is
    // over by the time it returns.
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
    // Both commands are still retained and so alive together, which means that different addresses
    // prove different objects.
    EXPECT_NE(g_held[0], g_held[1]);
    // Two dispatches, two separate runs, each stopped at its first step; "last" is reached by
    // neither.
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
    // Two commands are retained but the count is 1: it counts dispatches with unfinished work, not
    // commands. Both must be released before it drops to 0.
    EXPECT_EQ(commands.runningCount(), 1u);  // the retained ones are kept alive
    // Nothing is appended to g_held during this loop, because all four commands have already
    // started. In a sequence, Release could start another Holding, whose push_back might
    // invalidate the iteration.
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
    // Two entries for each dispatch, "first" and "failing", make 4: the failure does not disable
    // the binding, and "last" is still not reached.
    EXPECT_EQ(g_journal.size(), 4u);
}

TEST_F(CommandTest, SignalArgumentsAreInjectableByType) {
    commands.Bind<Scored>().To<ReadsArguments>();
    injection.GetInstance<Scored>()->Dispatch(3, "ann");
    // Different values the second time show that arguments belong to one dispatch and are not kept
    // from the first.
    injection.GetInstance<Scored>()->Dispatch(9, "bob");
    EXPECT_THAT(g_journal, ElementsAre("ann:3", "bob:9"));
    EXPECT_EQ(injection.TryGetInstance<int>(), nullptr);  // arguments do not leak into the context
}

TEST_F(CommandTest, BindingCommandsMakesTheSignalASingleInstance) {
    commands.Bind<Go>().To<First>();
    // Binding a signal again adds commands to it, whereas binding a type again on the
    // InjectionBinder replaces what was there.
    commands.Bind<Go>().To<Last>();  // the same binding grows
    // The commands hang on one signal object. If each lookup made a new one, a dispatch could go
    // to an object that has no commands.
    EXPECT_EQ(injection.GetInstance<Go>(), injection.GetInstance<Go>());
    injection.GetInstance<Go>()->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("first", "last"));
}

TEST_F(CommandTest, AnythingACommandThrowsIsLoggedAndTheOtherCommandsStillRun) {
    struct ThrowsAnInt : Command {
        void Execute() override {
            g_journal.push_back("int");
            // An int carries no message, which is why the log can say no more than "unknown error"
            // after the command's name.
            throw 7;
        }
    };
    TestSupport::LogCapture log;
    commands.Bind<Go>().To<ThrowsAnInt>().To<Last>();
    commands.Bind<Scored>().To<ThrowsAnInt>().To<Last>().InSequence();
    injection.GetInstance<Go>()->Dispatch();
    injection.GetInstance<Scored>()->Dispatch(1, "x");
    // Go is not a sequence and gives "int", "last"; Scored is one and adds a single "int".
    EXPECT_THAT(g_journal, ElementsAre("int", "last", "int"));  // the sequence stops at its failed step
    EXPECT_TRUE(log.Contains("ThrowsAnInt failed: unknown error"));
    EXPECT_EQ(commands.runningCount(), 0u);
}

struct Floors : Signal<int, int> {};
// The first and last arguments differ just by const and reference. Looked up by type they are both
// std::string, so they clash like the two ints of Floors.
struct Named : Signal<std::string, int, const std::string&> {};

TEST_F(CommandTest, ASignalWithTwoArgumentsOfOneTypeCannotHaveCommands) {
    // A command reads arguments by type: it would read one of the two for both.
    auto refuses = [&]<class S>(S*) {
        SCOPED_TRACE(TypeName<S>());
        try {
            // S is a template parameter here, so the template keyword is needed for To<First> to
            // be parsed as a template call.
            commands.Bind<S>().template To<First>();
            ADD_FAILURE() << "bound";
        } catch (const InjectionError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("Commands cannot be bound to " + TypeName<S>()));
        }
        EXPECT_EQ(injection.GetBinding<S>(), nullptr);  // nothing half-bound
        EXPECT_THROW(commands.Bind<S>(), InjectionError);
    };
    // The null pointer is never read; it carries the signal type so that the lambda can deduce S.
    refuses(static_cast<Floors*>(nullptr));
    refuses(static_cast<Named*>(nullptr));
    // An int and a string can be told apart by type, so this signal is accepted even after the two
    // refusals.
    EXPECT_NO_THROW(commands.Bind<Scored>().To<ReadsArguments>());
}

TEST_F(CommandTest, AGateDecidesForEachDispatchWhetherTheCommandsRun) {
    TestSupport::LogCapture log;
    int gateCalls = 0;
    bool open = false;
    commands.Bind<Go>().To<First>().To<Last>().When([&] {
        // The gate is asked once per dispatch, not once per command: call 1 refuses, call 2 lets
        // both commands run, call 3 throws. Asked for each command, it would reach its third call,
        // and throw, in the second dispatch.
        if (++gateCalls == 3) throw std::runtime_error("gate broke");
        return open;
    });
    auto go = injection.GetInstance<Go>();
    go->Dispatch();
    EXPECT_TRUE(g_journal.empty());
    open = true;
    go->Dispatch();
    EXPECT_THAT(g_journal, ElementsAre("first", "last"));
    go->Dispatch();  // a broken gate refuses
    EXPECT_THAT(g_journal, ElementsAre("first", "last"));
    EXPECT_TRUE(log.ContainsPart("Exception in command gate of Go: gate broke"));
}

// The command's own callback goes on after Release(): the command must still be there.
int g_commandsAlive = 0;
struct ReleasedFromItsOwnCallback : Command {
    ReleasedFromItsOwnCallback() { ++g_commandsAlive; }
    ~ReleasedFromItsOwnCallback() override { --g_commandsAlive; }
    std::string note = "released";
    void Execute() override {
        Retain();
        g_held.push_back(this);
    }
    void Done() {
        Release();
        // Reads a member after Release. If Release destroyed the command at once, note would
        // already be gone here.
        g_journal.push_back(note);
    }
};

TEST_F(CommandTest, ACommandReleasedFromItsOwnCodeLivesUntilThatCodeHasReturned) {
    Engine::Runtime runtime;
    commands.Bind<Go>().To<ReleasedFromItsOwnCallback>();
    commands.Bind<Scored>().To<ReleasedFromItsOwnCallback>().To<Last>().InSequence();
    injection.GetInstance<Go>()->Dispatch();
    injection.GetInstance<Scored>()->Dispatch(1, "x");
    ASSERT_EQ(g_held.size(), 2u);
    // The cast holds because this test binds no other command that stores itself in g_held. Done
    // is called from outside Execute, as a late callback would be.
    for (Command* held : g_held) static_cast<ReleasedFromItsOwnCallback*>(held)->Done();
    // The first Done writes "released". The second one's Release starts Last, so "last" comes
    // before its own "released".
    EXPECT_THAT(g_journal, ElementsAre("released", "last", "released"));  // the sequence goes on inside Release
    EXPECT_EQ(commands.runningCount(), 0u);
    // Finished commands may outlive their release until a frame has run, so the count of living
    // ones is read after this.
    runtime.RunFrame(1.f / 60);
    EXPECT_EQ(g_commandsAlive, 0);  // and then it goes
}

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
struct FixedClock : IClock {
    int Now() const override { return 12; }
};
// Made while a command is injected, and kept after the command has finished.
struct ClockReader : IInjectable {
    LazyInject<IClock> clock;
    // Nothing is looked up yet. The binder given here is the one the command was injected with,
    // which is gone before the first read.
    void InjectFrom(InjectionBinder& binder) override { clock.Fill(binder); }
};
// Keeps the reader alive after the command that asked for it has ended.
std::shared_ptr<ClockReader> g_reader;
struct MakesAReader : Command {
    void InjectFrom(InjectionBinder& binder) override { g_reader = binder.GetInstance<ClockReader>(); }
    void Execute() override {}
};

TEST_F(CommandTest, ALazyPointFilledDuringACommandsInjectionResolvesAfterTheCommandHasGone) {
    injection.Bind<IClock>().To<FixedClock>().ToSingleton();
    injection.Bind<ClockReader>();
    commands.Bind<Scored>().To<MakesAReader>();
    injection.GetInstance<Scored>()->Dispatch(1, "x");
    ASSERT_NE(g_reader, nullptr);
    EXPECT_EQ(commands.runningCount(), 0u);  // the command and its binder are gone
    // This is the first read, so the lookup happens now and has to reach the fixture's binder,
    // where IClock is bound.
    EXPECT_EQ(g_reader->clock.Value()->Now(), 12);
    EXPECT_EQ(g_reader->clock.Value(), injection.GetInstance<IClock>());
    // A global would otherwise carry the reader, and its lazy point, beyond the life of the
    // fixture's binder.
    g_reader.reset();
}

}  // namespace
