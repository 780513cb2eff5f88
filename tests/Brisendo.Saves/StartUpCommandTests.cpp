/*
 * Runs the two start-up commands that carry a save from its sources to the components. The first
 * reads both sources, unpacks and parses what they return, chooses one document and leaves it in
 * the save holder. The second takes the document from the holder and has the saver apply it, while
 * the next command of the sequence waits. The sources answer with finished tasks, so the work is
 * done inside the call that sets it going and the tests need no waiting.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Saves/AutoConflictSolver.h>
#include <Brisendo.Saves/SaveConverter.h>
#include <Brisendo.Saves/SaveHolder.h>
#include <Brisendo.Saves/SaveOrigin.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/SavePipeline.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Brisendo.Saves/Saver.h>
#include <Brisendo.Saves/StartProcessingSavesCommand.h>
#include <Brisendo.Saves/WaitAndApplySaveCommand.h>
#include <Inject/CommandBinder.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace SavesTests {
namespace {

// A source that answers from memory and notes when it was read.
class MemorySource final : public ISaveIoWorker {
public:
    // Both sources write to the same list, so it shows the order in which they were read. They
    // keep only a pointer to it, so the LoadFlow that owns the list must stay where it was built.
    MemorySource(std::string name, std::vector<std::string>& reads, std::optional<Bytes> bytes)
        : name_(std::move(name)), reads_(&reads), bytes_(std::move(bytes)) {}
    AsyncTools::Task<std::optional<Bytes>> Read(const std::optional<std::string>&) override {
        reads_->push_back(name_);
        return AsyncTools::FromResult(bytes_);
    }
    AsyncTools::Task<bool> Write(const Bytes&, const std::optional<std::string>&) override { return AsyncTools::FromResult(false); }

private:
    std::string name_;
    std::vector<std::string>* reads_;
    std::optional<Bytes> bytes_;
};

struct LoadFlow {
    Inject::InjectionBinder binder;
    std::vector<std::string> reads;
    LoadFlow(std::optional<Bytes> local, std::optional<Bytes> remote) {
        // Two bindings of one interface, told apart by the origin name alone; swapping the names
        // would turn a local save into a remote one.
        binder.Bind<ISaveIoWorker>().ToValue(std::make_shared<MemorySource>("local", reads, std::move(local))).ToName(SaveOrigin::Local);
        binder.Bind<ISaveIoWorker>().ToValue(std::make_shared<MemorySource>("remote", reads, std::move(remote))).ToName(SaveOrigin::Remote);
        binder.Bind<ISavePacker>().ToValue(ShippedPacker());
        binder.Bind<ISaveConverter>().To<SaveConverter>().ToSingleton();
        binder.Bind<ISaveParser>().To<SaveParser>().ToSingleton();
        binder.Bind<IAutoConflictSolver>().To<AutoConflictSolver>().ToSingleton();
        binder.Bind<SavePipeline>().ToSingleton();
        binder.Bind<SaveHolder>().ToSingleton();
    }
    std::shared_ptr<SaveData> Run() {
        StartProcessingSavesCommand command;
        binder.Inject(command);
        command.Execute();
        auto handedOver = binder.GetInstance<SaveHolder>()->RetreiveAsync();
        EXPECT_TRUE(handedOver.IsCompleted());
        return handedOver.GetResult();
    }
};

// Goes the way of a load backwards: model, JSON, packed bytes. The document is dated with the
// current time, so two calls with the same coins need not give equal bytes.
Bytes PackedCoins(double coins) {
    return ShippedPacker()->Pack(SaveParser().ToJson(*MakeModel(::Serialization::NowUtc(), {Coins(coins)})));
}

TEST(StartProcessingSavesCommand, ReadsTheRemoteSourceFirstAndHandsOverTheChosenSave) {
    LoadFlow flow(PackedCoins(1), std::nullopt);
    const auto save = flow.Run();
    EXPECT_EQ(flow.reads, (std::vector<std::string>{"remote", "local"}));
    ASSERT_TRUE(save->IsLocalSave());
    EXPECT_EQ(save->Result->Get<CoinsSaveData>()->Coins, 1);
}

TEST(StartProcessingSavesCommand, AGoodSourceWinsOverACorruptedOneAndNothingUsableGivesAnInitialSave) {
    {
        LoadFlow flow(PackedCoins(2), Bytes{1, 2, 3});
        TestSupport::LogCapture log;
        const auto save = flow.Run();
        // The message contains the full type name of the source, so renaming MemorySource or
        // moving it to another namespace changes this text. Only the beginning is compared; the
        // reason that follows is left open.
        EXPECT_TRUE(log.ContainsPart("Error while processing save by SavesTests::(anonymous namespace)::MemorySource: "));
        ASSERT_TRUE(save->IsLocalSave());
        EXPECT_EQ(save->Result->Get<CoinsSaveData>()->Coins, 2);
    }
    {
        // Bytes{} is an answer without content, whereas nullopt below is no answer at all. Both
        // have to end in an initial save.
        LoadFlow flow(Bytes{}, Bytes{9});
        EXPECT_TRUE(flow.Run()->IsInitial());
    }
    {
        LoadFlow flow(std::nullopt, std::nullopt);
        EXPECT_TRUE(flow.Run()->IsInitial());
    }
    {
        // Both sources the same good file, as in the game: the remote copy.
        const Bytes file = PackedCoins(3);
        LoadFlow flow(file, file);
        const auto save = flow.Run();
        EXPECT_FALSE(save->IsLocalSave());
        EXPECT_FALSE(save->IsInitial());
    }
}

class Finished final : public Inject::Command {
public:
    // The command binder creates the command, so a test has no instance to ask and the count is
    // static. It carries over from test to test, which is why each one sets it to 0 before
    // dispatching.
    static inline int count = 0;
    void Execute() override { ++count; }
};

class StartUp final : public Inject::Signal<> {};

TEST(WaitAndApplySaveCommand, HoldsTheSequenceUntilASaveArrivesAndIsApplied) {
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands(binder);
    binder.Bind<SaveRequested>().ToSingleton();
    binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
    binder.Bind<ISaver>().To<Saver>().ToSingleton();
    binder.Bind<SaveHolder>().ToSingleton();
    binder.Bind<CoinsComponent>().ToSingleton();
    SaveInjector::Register<CoinsSaveData>();
    auto coins = binder.GetInstance<CoinsComponent>();
    commands.Bind<StartUp>().To<WaitAndApplySaveCommand>().To<Finished>().InSequence();

    Finished::count = 0;
    binder.GetInstance<StartUp>()->Dispatch();
    EXPECT_EQ(Finished::count, 0);
    EXPECT_TRUE(coins->calls.empty());
    // The arrival of the save resumes the waiting command within this call: the coins are applied
    // and the next command has run by the time SetSave returns.
    binder.GetInstance<SaveHolder>()->SetSave(std::make_shared<RemoteSaveData>(MakeModel(At(10), {Coins(6)})));
    EXPECT_EQ(coins->coins, 6);
    EXPECT_EQ(Finished::count, 1);
}

// A source that notes whether it was told to keep its save.
class KeepingSource final : public ISaveIoWorker {
public:
    int keepRequests = 0;
    AsyncTools::Task<std::optional<Bytes>> Read(const std::optional<std::string>&) override { return AsyncTools::FromResult(std::optional<Bytes>()); }
    AsyncTools::Task<bool> Write(const Bytes&, const std::optional<std::string>&) override { return AsyncTools::FromResult(true); }
    void KeepAsideBeforeNextWrite() override { ++keepRequests; }
};

TEST(WaitAndApplySaveCommand, ARefusedRecordIsReportedItsSourceKeepsTheSaveAndStartUpGoesOn) {
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands(binder);
    binder.Bind<SaveRequested>().ToSingleton();
    binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
    binder.Bind<ISaver>().To<Saver>().ToSingleton();
    binder.Bind<SaveHolder>().ToSingleton();
    binder.Bind<CoinsComponent>().ToSingleton();
    auto local = std::make_shared<KeepingSource>();
    auto remote = std::make_shared<KeepingSource>();
    binder.Bind<ISaveIoWorker>().ToValue(local).ToName(SaveOrigin::Local);
    binder.Bind<ISaveIoWorker>().ToValue(remote).ToName(SaveOrigin::Remote);
    SaveInjector::Register<CoinsSaveData>();
    binder.GetInstance<CoinsComponent>()->failDeserialize = true;
    commands.Bind<StartUp>().To<WaitAndApplySaveCommand>().To<Finished>().InSequence();
    // The save is in the holder before the dispatch, so the command does not have to wait and the
    // whole sequence runs inside Dispatch.
    binder.GetInstance<SaveHolder>()->SetSave(std::make_shared<LocalSaveData>(MakeModel(At(10), {Coins(6)})));

    Finished::count = 0;
    TestSupport::LogCapture log;
    binder.GetInstance<StartUp>()->Dispatch();
    EXPECT_EQ(Finished::count, 1);
    std::vector<std::string> texts;
    for (const auto& line : log.lines()) texts.push_back(line.text);
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"Critical error occured during save applying", "Could not insert into SavesTests::CoinsComponent"}));
    // The headline must be followed directly by the reason. The superset check above ignores order
    // and lets other lines through, such as the component's own deserializing error, so the
    // neighbour is compared separately, after making sure that there is one.
    const auto critical = std::find(texts.begin(), texts.end(), "Critical error occured during save applying");
    ASSERT_NE(critical, texts.end());
    ASSERT_NE(critical + 1, texts.end());
    EXPECT_EQ(*(critical + 1), "Could not insert into SavesTests::CoinsComponent");
    // The document came from the local source: that one keeps its stored save.
    EXPECT_EQ(local->keepRequests, 1);
    EXPECT_EQ(remote->keepRequests, 0);
}

TEST(WaitAndApplySaveCommand, AnApplyThatCannotRunAtAllIsReportedAndTheSequenceStaysHeld) {
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands(binder);
    binder.Bind<SaveRequested>().ToSingleton();
    binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
    binder.Bind<ISaver>().To<Saver>().ToSingleton();
    binder.Bind<SaveHolder>().ToSingleton();
    commands.Bind<StartUp>().To<WaitAndApplySaveCommand>().To<Finished>().InSequence();
    // A null save still counts as an arrival: the command stops waiting and fails with its own
    // message. In contrast to a refused record, where the other components are usable, nothing was
    // applied here, so the next command must not run.
    binder.GetInstance<SaveHolder>()->SetSave(nullptr);

    Finished::count = 0;
    TestSupport::LogCapture log;
    binder.GetInstance<StartUp>()->Dispatch();
    EXPECT_EQ(Finished::count, 0);
    EXPECT_TRUE(log.Contains("Critical error occured during save applying"));
    EXPECT_TRUE(log.Contains("There is no save to apply"));
}

}  // namespace
}  // namespace SavesTests
