/*
 * Drives the save scheduler and the saver by hand, without an engine loop or real waiting. The
 * scheduler tests dispatch signals through the binder, end frames themselves and count the
 * documents that arrive on the ready signal; a plain request turns into a document only when its
 * frame ends. The burst tests add a clock that stands still until a test moves it. The saver tests
 * use the real saver with two components that record the calls made on them, so the order of calls
 * can be compared as well as the resulting state.
 */
#include "SavesTestSupport.h"

#include <Brisendo.Core/ICoroutineProvider.h>
#include <Brisendo.Saves/SaveApplyError.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Saves/SaveScheduler.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Brisendo.Saves/Saver.h>

#include <chrono>
#include <limits>

namespace SavesTests {
namespace {

using namespace std::chrono_literals;

// Late-update callbacks, called when the test ends a frame.
class FrameCallbacks final : public Brisendo::Core::ICoroutineProvider {
public:
    Engine::RoutineHandle StartCoroutine(Engine::Routine) override { return {}; }
    void PerformOnUpdate(Brisendo::Core::Action action) override { update.push_back(std::move(action)); }
    void PerformOnLateUpdate(Brisendo::Core::Action action) override { late.push_back(std::move(action)); }
    void StopAction(const Brisendo::Core::Action&) override {}
    // Runs a copy of the list, because a callback that registers another one would grow the vector
    // and invalidate the iterators of a loop over it. Such a new callback first runs when the next
    // frame ends.
    void EndFrame() {
        for (const auto& action : std::vector(late)) action();
    }
    std::vector<Brisendo::Core::Action> update;
    std::vector<Brisendo::Core::Action> late;
};

class CountingSaver final : public ISaver {
public:
    int made = 0;
    bool fail = false;
    void LoadFromSave(const std::shared_ptr<SaveData>&) override {}
    // The counter goes up before the time stamp is taken from it, so the first document is dated
    // At(1). A failing call throws earlier and leaves the counter alone.
    std::shared_ptr<SaveData> CreateSave() override {
        if (fail) throw std::runtime_error("cannot make the document");
        ++made;
        return std::make_shared<LocalSaveData>(MakeModel(At(made), {}));
    }
};

struct Scheduling {
    Inject::InjectionBinder binder;
    FrameCallbacks frames;
    std::shared_ptr<CountingSaver> saver = std::make_shared<CountingSaver>();
    std::vector<std::shared_ptr<SaveData>> ready;
    Inject::Subscription readySubscription;
    std::shared_ptr<SaveScheduler> scheduler;

    Scheduling() {
        binder.Bind<Brisendo::Core::ICoroutineProvider>().ToValue(frames);
        // The signals are singletons so that Request and Change reach the very objects the
        // scheduler listens to; a fresh instance from each GetInstance would have no listeners.
        binder.Bind<SaveRequested>().ToSingleton();
        binder.Bind<ChangeSaveBehaviour>().ToSingleton();
        binder.Bind<SaveReady>().ToSingleton();
        binder.Bind<ISaver>().ToValue(saver);
        binder.Bind<SaveScheduler>().ToSingleton();
        readySubscription = binder.GetInstance<SaveReady>()->Subscribe([this](std::shared_ptr<SaveData> save) { ready.push_back(save); });
        scheduler = binder.GetInstance<SaveScheduler>();
    }
    void Request() { binder.GetInstance<SaveRequested>()->Dispatch(); }
    void Change(SaveBehaviour behaviour, SaveBlockingContext context) { binder.GetInstance<ChangeSaveBehaviour>()->Dispatch(behaviour, context); }
};

TEST(SaveScheduler, IsBlockedFromTheStartAndDropsRequestsMadeWhileBlocked) {
    Scheduling s;
    EXPECT_EQ(s.scheduler->saveBlockers(), (std::vector<SaveBlockingContext>{SaveBlockingContext::Initial}));
    EXPECT_EQ(s.frames.late.size(), 1u);
    s.Request();
    s.frames.EndFrame();
    EXPECT_TRUE(s.ready.empty());
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    s.frames.EndFrame();
    EXPECT_TRUE(s.ready.empty()) << "a request made while blocked was kept";
    EXPECT_EQ(s.saver->made, 0);
    s.Request();
    s.frames.EndFrame();
    EXPECT_EQ(s.ready.size(), 1u);
}

TEST(SaveScheduler, ARequestWhileBlockedIsDroppedEvenWhenSavingIsUnblockedInTheSameFrame) {
    // As at start-up: a component asks for a save while taking its record, and saving is unblocked
    // before the frame ends.
    Scheduling s;
    // Whether a request counts is decided when it is made: at the end of this frame no blocker is
    // left, yet nothing is saved.
    s.Request();
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    s.frames.EndFrame();
    EXPECT_TRUE(s.ready.empty());
    EXPECT_EQ(s.saver->made, 0);
    s.Request();
    s.frames.EndFrame();
    EXPECT_EQ(s.ready.size(), 1u);
}

TEST(SaveScheduler, AllRequestsOfOneFrameBecomeOneSaveAtItsEnd) {
    Scheduling s;
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    s.Request();
    s.Request();
    s.Request();
    EXPECT_TRUE(s.ready.empty()) << "saved before the end of the frame";
    s.frames.EndFrame();
    ASSERT_EQ(s.ready.size(), 1u);
    EXPECT_TRUE(s.ready[0]->IsLocalSave());
    s.frames.EndFrame();
    EXPECT_EQ(s.ready.size(), 1u);
    s.Request();
    s.frames.EndFrame();
    EXPECT_EQ(s.ready.size(), 2u);
}

// Blockers form a list with repeats, not a set. It goes from Initial to empty, then holds Tutorial
// once, twice and, after the first enabling, once again, so the first request is dropped. The
// second enabling empties it and the next request is saved.
TEST(SaveScheduler, EachBlockNeedsItsOwnEnabling) {
    Scheduling s;
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    s.Change(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    s.Change(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    s.Request();
    s.frames.EndFrame();
    EXPECT_TRUE(s.ready.empty());
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    s.Request();
    s.frames.EndFrame();
    EXPECT_EQ(s.ready.size(), 1u);
}

TEST(SaveScheduler, EnablingAContextThatWasNotBlockingIsReportedAndChangesNothing) {
    Scheduling s;
    TestSupport::LogCapture log;
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    EXPECT_TRUE(log.Contains("trying to remove Tutorial blocking context when it wasn't blocking!"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(s.scheduler->saveBlockers(), (std::vector<SaveBlockingContext>{SaveBlockingContext::Initial}));
    // A value outside the enumeration is ignored silently: the list keeps its one entry and the
    // log gains no line of any level.
    s.Change(static_cast<SaveBehaviour>(7), SaveBlockingContext::Initial);
    EXPECT_EQ(s.scheduler->saveBlockers().size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SaveScheduler, AFailureToMakeTheDocumentIsReportedAndTheFramesGoOn) {
    Scheduling s;
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    s.saver->fail = true;
    s.Request();
    // Capturing may start after the request, since the document is made at the frame's end.
    // EndFrame catches nothing, so the scheduler's own callback has to catch and log the
    // exception, or it would fail the test here.
    TestSupport::LogCapture log;
    s.frames.EndFrame();
    EXPECT_TRUE(log.Contains("cannot make the document"));
    s.saver->fail = false;
    s.Request();
    s.frames.EndFrame();
    EXPECT_EQ(s.ready.size(), 1u);
}

// A scheduler over a clock the test moves: bursts end after half a second without a request, and a
// change is held two seconds at most.
struct Bursts : Scheduling {
    double now = 100.0;
    Bursts() {
        // Lifts the Initial block first, so burst tests begin with saving allowed. The clock reads
        // the time through this, so the fixture must not be copied or moved.
        Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
        scheduler->SetBurstWindow(0.5, 2.0, [this] { return now; });
    }
    void FrameAt(double time) {
        now = time;
        frames.EndFrame();
    }
    // The request is dispatched while the clock still shows the previous frame's time, but the
    // quiet time counts from the frame's end. RequestAt(100.6) is dispatched at 100.4; counted
    // from there the window would be over at 100.9, yet the change is still held at 101.0.
    void RequestAt(double time) {
        Request();
        FrameAt(time);
    }
};

TEST(SaveScheduler, ABurstOfRequestsCostsASaveAtItsStartAndOneWithItsLastChange) {
    Bursts s;
    s.RequestAt(100.0);
    ASSERT_EQ(s.ready.size(), 1u) << "the first change of a burst waits";
    for (const double t : {100.2, 100.4, 100.6}) s.RequestAt(t);
    // The last request belongs to 100.6, so the quiet has lasted 0.4 seconds at 101.0 and reaches
    // the window's 0.5 at 101.1. The two-second limit plays no part: counted from the first held
    // change at 100.2, it would end at 102.2.
    s.FrameAt(101.0);
    EXPECT_EQ(s.ready.size(), 1u) << "saved before the burst was over";
    EXPECT_TRUE(s.scheduler->saveHeld());
    s.FrameAt(101.1);
    ASSERT_EQ(s.ready.size(), 2u) << "the held changes were not saved when the burst ended";
    EXPECT_EQ(s.saver->made, 2) << "one document for the whole rest of the burst";
    EXPECT_FALSE(s.scheduler->saveHeld());
    s.FrameAt(103.0);
    EXPECT_EQ(s.ready.size(), 2u);

    // A burst that does not end is saved every two seconds, the first change after a quiet window
    // at once.
    for (int i = 0; i <= 16; ++i) s.RequestAt(104.0 + 0.25 * i);
    // 104 at once; the hold from 104.25 ends at 106.25; the next one starts at 106.5, and the burst
    // ends with the request at 108.
    EXPECT_EQ(s.ready.size(), 4u);
    // Both limits now run out together at 108.5: half a second after the request at 108 and two
    // seconds after the hold that began at 106.5.
    s.FrameAt(108.4);
    EXPECT_EQ(s.ready.size(), 4u);
    s.FrameAt(108.5);
    EXPECT_EQ(s.ready.size(), 5u);
    s.FrameAt(110.0);
    EXPECT_EQ(s.ready.size(), 5u);
}

TEST(SaveScheduler, AHeldChangeIsSavedBeforeABlockAndByFlushButNeverWhileBlocked) {
    Bursts s;
    s.RequestAt(100.0);
    s.RequestAt(100.3);
    ASSERT_EQ(s.ready.size(), 1u);
    // The block itself saves the held change, without waiting for a frame to end, so the frame at
    // 102 finds nothing left to save.
    s.Change(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    EXPECT_EQ(s.ready.size(), 2u) << "a change made while saving was allowed was lost to the block";
    s.FrameAt(102.0);
    EXPECT_EQ(s.ready.size(), 2u);

    // Asked for and blocked in the same frame: dropped at its end, as without a window.
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    // Unlike the held change above, this request has not reached the end of a frame when the block
    // comes. A request thus needs saving to be allowed both when it is made and when its frame
    // ends.
    s.Request();
    s.Change(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    s.FrameAt(104.0);
    s.scheduler->Flush();
    EXPECT_EQ(s.ready.size(), 2u);
    EXPECT_FALSE(s.scheduler->saveHeld());

    // The game ends with a change held: Flush saves it, once.
    s.Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    s.RequestAt(105.0);
    s.RequestAt(105.1);
    ASSERT_EQ(s.ready.size(), 3u);
    s.scheduler->Flush();
    EXPECT_EQ(s.ready.size(), 4u);
    s.scheduler->Flush();
    s.FrameAt(110.0);
    EXPECT_EQ(s.ready.size(), 4u);
}

TEST(SaveScheduler, RefusesABurstWindowThatIsNotAFiniteNumberOfSeconds) {
    Scheduling s;
    // Each bad value is tried in both positions beside a valid 1.0. The window still being 0
    // afterwards shows that a good first argument is not stored when the second one is refused.
    for (const double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(s.scheduler->SetBurstWindow(bad, 1.0, [] { return 0.0; }), std::invalid_argument) << bad;
        EXPECT_THROW(s.scheduler->SetBurstWindow(1.0, bad, [] { return 0.0; }), std::invalid_argument) << bad;
    }
    EXPECT_EQ(s.scheduler->burstWindow(), 0.0);
}

// The saver over real components.
struct Saving {
    Inject::InjectionBinder binder;
    std::shared_ptr<CoinsComponent> coins;
    std::shared_ptr<FlagComponent> flag;
    Saver saver;
    Saving() {
        binder.Bind<SaveRequested>().ToSingleton();
        binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
        binder.Bind<CoinsComponent>().ToSingleton();
        binder.Bind<FlagComponent>().ToSingleton();
        SaveInjector::Register<CoinsSaveData>();
        SaveInjector::Register<FlagSaveData>();
        coins = binder.GetInstance<CoinsComponent>();
        flag = binder.GetInstance<FlagComponent>();
        binder.Inject(saver);
    }
};

// The two call lists differ because the components override different steps: coins supplies its
// initial record in PrepareInitialSave, while flag wraps PrepareInitial and leaves the record to
// the base class. Both end in Deserialize.
TEST(Saver, AnInitialSavePreparesEveryComponentAsNewWithoutPostLoad) {
    Saving s;
    s.coins->initialCoins = 10;
    s.saver.LoadFromSave(std::make_shared<InitialSaveData>());
    EXPECT_EQ(s.coins->calls, (std::vector<std::string>{"PrepareInitialSave", "Deserialize"}));
    EXPECT_EQ(s.coins->coins, 10);
    EXPECT_EQ(s.flag->calls, (std::vector<std::string>{"PrepareInitial", "Deserialize"}));
}

TEST(Saver, ALoadedDocumentReachesEveryComponentThenPostLoadWithTheTimeSinceSave) {
    Saving s;
    const DateTime halfAnHourAgo = ::Serialization::NowUtc() - 30min;
    auto flag = std::make_shared<FlagSaveData>();
    flag->ShouldDisable = true;
    // The flag record stands first although the coins component was built first: records find
    // their component by type, not by position.
    s.saver.LoadFromSave(std::make_shared<RemoteSaveData>(MakeModel(halfAnHourAgo, {flag, Coins(42)})));
    EXPECT_EQ(s.coins->coins, 42);
    EXPECT_EQ(s.coins->lastSaveTime, halfAnHourAgo);
    EXPECT_TRUE(s.flag->flag);
    EXPECT_EQ(s.coins->calls, (std::vector<std::string>{"Deserialize", "OnPostLoad"}));
    ASSERT_TRUE(s.coins->timeSinceSave);
    EXPECT_GE(*s.coins->timeSinceSave, 30min);
    EXPECT_LT(*s.coins->timeSinceSave, 31min);
}

TEST(Saver, AComponentWithoutARecordStartsAsNewWhileTheOthersLoad) {
    Saving s;
    s.saver.LoadFromSave(std::make_shared<LocalSaveData>(MakeModel(At(0), {Coins(8)})));
    EXPECT_EQ(s.coins->coins, 8);
    EXPECT_EQ(s.flag->calls, (std::vector<std::string>{"PrepareInitial", "Deserialize"}));
}

TEST(Saver, AComponentThatCannotTakeItsRecordStartsAsNewAndTheOthersKeepTheirs) {
    Saving s;
    s.coins->failDeserialize = true;
    s.coins->initialCoins = 4;
    auto flag = std::make_shared<FlagSaveData>();
    flag->ShouldDisable = true;
    TestSupport::LogCapture log;
    // The error is thrown only after the other components were served, so the flag is already set
    // when it is caught. It names the component; the cause is in the log.
    try {
        s.saver.LoadFromSave(std::make_shared<LocalSaveData>(MakeModel(At(0), {Coins(8), flag})));
        ADD_FAILURE() << "the refused record went unreported";
    } catch (const SaveApplyError& error) {
        EXPECT_STREQ(error.what(), "Could not insert into SavesTests::CoinsComponent");
    }
    EXPECT_TRUE(log.Contains("Error during deserializing: coins do not fit"));
    EXPECT_EQ(s.coins->coins, 4);  // what the refused record left is replaced by the initial state
    EXPECT_TRUE(s.flag->flag);
    // Every component, the reset one too, hears that the document was applied.
    EXPECT_EQ(s.coins->calls, (std::vector<std::string>{"Deserialize", "PrepareInitialSave", "Deserialize", "OnPostLoad"}));
    EXPECT_EQ(s.flag->calls, (std::vector<std::string>{"Deserialize"}));
}

TEST(Saver, TheTimeSinceAnExtremeSaveDateSaturates) {
    Saving s;
    // Now minus the smallest date does not fit the range and is clamped. In eight bits, with now
    // at 5: 5 - (-128) = 133 exceeds 127, while for the largest date 5 - 127 = -122 fits and lies
    // below half the minimum, -64.
    s.saver.LoadFromSave(std::make_shared<LocalSaveData>(MakeModel(At(std::numeric_limits<std::int64_t>::min()), {Coins(1)})));
    ASSERT_TRUE(s.coins->timeSinceSave);
    EXPECT_EQ(*s.coins->timeSinceSave, Duration::max());
    // The far future is just a long time ahead: now minus it fits.
    s.saver.LoadFromSave(std::make_shared<LocalSaveData>(MakeModel(At(std::numeric_limits<std::int64_t>::max()), {Coins(1)})));
    EXPECT_LT(*s.coins->timeSinceSave, Duration::min() / 2);
}

TEST(Saver, MakesALocalSaveOfEveryComponentInRegistryOrder) {
    Saving s;
    s.coins->coins = 3;
    s.flag->flag = true;
    const DateTime before = ::Serialization::NowUtc();
    const auto save = s.saver.CreateSave();
    ASSERT_TRUE(save->IsLocalSave());
    ASSERT_TRUE(save->Result);
    EXPECT_GE(save->Result->TimeStamp(), before);
    EXPECT_EQ(save->Result->Header.Version, 8);
    ASSERT_EQ(save->Result->Components.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CoinsSaveData>(save->Result->Components[0]));
    EXPECT_EQ(save->Result->Get<CoinsSaveData>()->Coins, 3);
    EXPECT_TRUE(save->Result->Get<FlagSaveData>()->ShouldDisable);
    // The records are copies: later changes do not reach a document already made.
    s.coins->coins = 4;
    EXPECT_EQ(save->Result->Get<CoinsSaveData>()->Coins, 3);
}

}  // namespace
}  // namespace SavesTests
