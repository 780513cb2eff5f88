// The saves module in an application context, through the start-up steps and the frames, as the game
// runs it.
#include "SavesTestSupport.h"

#include <Brisendo.Core/AppContext.h>
#include <TestSupport/Libraries.h>
#include <Brisendo.Core/CoroutinerContextView.h>
#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Core/StartApp.h>
#include <Brisendo.Core/StartModulesCommand.h>
#include <Brisendo.Saves/ResetSavesDebugButton.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Saves/SaveParser.h>
#include <Brisendo.Saves/SavesInstaller.h>
#include <Brisendo.Saves/StartProcessingSavesCommand.h>
#include <Brisendo.Saves/TryUnblockSavesCommand.h>
#include <Brisendo.Saves/WaitAndApplySaveCommand.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace SavesTests {

// Named outside the file's anonymous namespace: its name is part of a message.
class BrokenCoinsComponent final : public CoinsComponent {
public:
    // Both this text and the name of the class turn up in log messages that a test below compares
    // exactly.
    void Deserialize(const CoinsSaveData&, DateTime) override { throw std::runtime_error("broken coins"); }
};

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Brisendo::Core::AppContext;

// Becomes true only when the last start-up command runs. Each new Game clears it first, since the
// value would otherwise be left over from an earlier one.
bool g_started = false;
// This and the packer below are read while the test module makes its bindings, so a test has to
// set them before it creates a Game.
bool g_brokenCoins = false;
std::shared_ptr<ISavePacker> g_packer;

// Stands last in the start-up sequence, so its running shows that the commands before it did not
// stop the sequence.
class MarkStarted final : public Inject::Command {
public:
    void Execute() override { g_started = true; }
};

// A game module with two saveable components and the start-up steps of the saves in their order.
class TestGameInstaller final : public Brisendo::Core::ModuleInstaller {
public:
    class Init final : public Brisendo::Core::IModuleInitializer {
    public:
        // Asks for both components by their base types, so the same code works whether the sound
        // or the broken coins are bound.
        void InjectFrom(Inject::InjectionBinder& binder) override {
            coins = binder.GetInstance<CoinsComponent>();
            flag = binder.GetInstance<FlagComponent>();
        }
        void Prepare() override {}
        std::shared_ptr<CoinsComponent> coins;
        std::shared_ptr<FlagComponent> flag;
    };

    std::string Name() const override { return "Game.SaveTest"; }
    std::shared_ptr<Brisendo::Core::IModuleInitializer> LogicInitializer() override { return std::make_shared<Init>(); }

protected:
    // The record types are registered before the components that carry them are bound. The
    // commands run strictly in the listed order: the saves are started before the modules, and the
    // stored save is applied once the modules are up.
    void ExecuteAfterBind() override {
        SaveInjector::Register<CoinsSaveData>();
        SaveInjector::Register<FlagSaveData>();
        if (g_brokenCoins) {
            // Bound under the base type, so the rest of the game receives the broken component
            // without knowing it.
            InjectionBinder->Bind<CoinsComponent>().To<BrokenCoinsComponent>().ToSingleton();
        } else {
            InjectionBinder->Bind<CoinsComponent>().ToSingleton();
        }
        InjectionBinder->Bind<FlagComponent>().ToSingleton();
        // Binds a packer only when a test supplies one; otherwise this module leaves the packer
        // alone.
        if (g_packer) InjectionBinder->Bind<ISavePacker>().ToValue(g_packer);
        CommandBinder->Bind<Brisendo::Core::StartApp>()
            .To<StartProcessingSavesCommand>()
            .To<Brisendo::Core::StartModulesCommand>()
            .To<WaitAndApplySaveCommand>()
            .To<TryUnblockSavesCommand>()
            .To<MarkStarted>()
            .InSequence();
    }
};

// One run of the game, from start-up in the constructor to shutdown in the destructor. Creating a
// second one on the same runtime after the first is gone acts as a restart, with only the files
// and the runtime's own state carried over.
class Game {
public:
    explicit Game(Engine::Runtime& runtime) {
        registry_.Register({"Brisendo.Saves", "SavesInstaller", [](const auto&) { return std::make_unique<SavesInstaller>(); }});
        registry_.Register({"Game.SaveTest", "TestGameInstaller", [](const auto&) { return std::make_unique<TestGameInstaller>(); }});
        auto& object = runtime.scenes().persistentScene().CreateObject("AppRoot");
        root_ = &object.AddComponent<Brisendo::Core::CoroutinerContextView>();
        // Cleared before Start, because the start-up commands can run to the end inside that call;
        // the tests check the flag without running a frame first.
        g_started = false;
        context_ = std::make_unique<AppContext>(*root_, registry_, Brisendo::Core::BuildType::Release);
        context_->Start();
    }
    ~Game() {
        // The context was built on the root component, so it goes first and the scene object that
        // holds the component after it.
        context_.reset();
        Engine::Destroy(root_->sceneObject());
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return context_->injectionBinder().GetInstance<T>();
    }

private:
    // Declared before the context, which is built from it; members are destroyed in reverse order,
    // so the registry outlives the context.
    Brisendo::Core::Registry registry_;
    Brisendo::Core::CoroutinerContextView* root_ = nullptr;
    std::unique_ptr<AppContext> context_;
};

// Reads the coin amount through the real packer and parser. A missing file gives an empty result,
// while a file that cannot be decoded or holds no coins record throws, so callers can tell the two
// apart.
std::optional<double> CoinsIn(const fs::path& file) {
    if (!fs::exists(file)) return std::nullopt;
    const auto json = ShippedPacker()->Unpack(ReadBytes(file));
    return SaveParser().FromJson(&*json)->Get<CoinsSaveData>()->Coins;
}

// Holds the packing of the document with 1 coin until opened.
class GatedPacker final : public ISavePacker {
public:
    std::optional<Json> Unpack(const std::optional<Bytes>& raw) const override { return inner_->Unpack(raw); }
    // Runs on a background thread while the test thread waits or opens the gate, so the flags are
    // shared under the mutex. They are mutable because the packer interface makes this method
    // const.
    Bytes Pack(const Json& json) const override {
        // The presence check comes first because a constant document may not be indexed by a
        // missing name. The amount is written as 1.0, which compares equal to 1.
        if (json.contains("Coins") && json["Coins"]["Coins"] == 1) {
            std::unique_lock lock(mutex_);
            held_ = true;
            changed_.notify_all();
            // The wait has a limit, so a test that fails before opening the gate does not hang;
            // packing then goes on anyway. Once open, the gate stays open for later documents.
            changed_.wait_for(lock, 10s, [this] { return open_; });
        }
        // The lock is released by now, so the real packing of one document does not hold up
        // another at the gate.
        return inner_->Pack(json);
    }
    // The held flag is never cleared, so this also succeeds when the packing reached the gate
    // before the call. False means that nothing arrived within 10 seconds.
    bool WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [this] { return held_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::shared_ptr<ISavePacker> inner_ = ShippedPacker();
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable bool held_ = false;
    bool open_ = false;
};

// Polls the file because waiting for all background work is no use while one document is held at
// the gate. A read that fails is taken as not ready yet and tried again, until 10 seconds have
// passed.
bool WaitForCoins(const fs::path& file, double coins) {
    for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
        try {
            if (CoinsIn(file) == coins) return true;
        } catch (const std::exception&) {
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

class SavesModule : public ::testing::Test {
protected:
    // These two are globals and outlive the test, so a value left behind would change the bindings
    // of the next one.
    void TearDown() override {
        g_brokenCoins = false;
        g_packer.reset();
    }
    // Scheduling only files a request. The frame picks it up, and the packing and writing happen
    // in the background, so both later steps are needed before the file can be read. A second call
    // in the same game could fall into the burst window and leave the file unchanged.
    void SaveNow(CoinsComponent& coins, double amount) {
        coins.coins = amount;
        coins.ScheduleSave();
        environment.Frame();
        environment.FinishBackgroundWork();
    }
    SavesEnvironment environment;
};

TEST_F(SavesModule, TheFirstStartIsANewGameAndEachFrameWithRequestsWritesOneSave) {
    Game game(environment.runtime());
    ASSERT_TRUE(g_started);
    auto coins = game.Get<CoinsComponent>();
    // Without a stored save the component is first asked to prepare an initial one and then
    // receives it the way it would a loaded one.
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"PrepareInitialSave", "Deserialize"}));
    // A frame without a request must not write, not even the initial save made at start-up.
    environment.Frame();
    environment.FinishBackgroundWork();
    EXPECT_FALSE(fs::exists(environment.saveFile())) << "saved without a request";

    coins->coins = 5;
    coins->ScheduleSave();
    coins->ScheduleSave();
    // The start-up calls are cleared so that the next comparison shows only the saving: two
    // requests before one frame lead to a single Serialize.
    coins->calls.clear();
    environment.Frame();
    environment.FinishBackgroundWork();
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"Serialize"}));
    EXPECT_EQ(CoinsIn(environment.saveFile()), 5);
    // Both sources are this file: it was written twice, and the backup holds the same save.
    EXPECT_EQ(ReadBytes(environment.saveFile()), ReadBytes(environment.dataDirectory() / "save.dat.bak"));
#ifdef JETFALL_DEBUG_BUILD
    EXPECT_TRUE(fs::exists(environment.dataDirectory() / "savefile.unpacked.json"));
#else
    EXPECT_FALSE(fs::exists(environment.dataDirectory() / "savefile.unpacked.json"));
    EXPECT_FALSE(fs::exists(environment.dataDirectory() / "savefile.loaded.json"));
#endif
}

// The first change is written at once and opens a window. The changes to 6 and 7 fall inside it
// and are held, so the file still says 5; after the window a write brings it to 7.
TEST_F(SavesModule, AChangeRightAfterASaveReachesTheFileOnceTheEngineClockPassesTheWindow) {
    Game game(environment.runtime());
    auto coins = game.Get<CoinsComponent>();
    SaveNow(*coins, 5);
    for (const double amount : {6.0, 7.0}) {
        coins->coins = amount;
        coins->ScheduleSave();
        environment.Frame();
    }
    environment.FinishBackgroundWork();
    EXPECT_EQ(CoinsIn(environment.saveFile()), 5) << "a burst's later changes were not held";
    environment.FrameAfterBurstWindow();
    environment.FinishBackgroundWork();
    EXPECT_EQ(CoinsIn(environment.saveFile()), 7);
}

TEST_F(SavesModule, TheNextStartAppliesTheStoredSave) {
    {
        Game game(environment.runtime());
        auto flag = game.Get<FlagComponent>();
        // The flag does not request a save of its own. The request made for the coins gathers the
        // records of both components, which is why the flag is restored as well.
        flag->flag = true;
        SaveNow(*game.Get<CoinsComponent>(), 5);
    }
    Game game(environment.runtime());
    ASSERT_TRUE(g_started);
    auto coins = game.Get<CoinsComponent>();
    EXPECT_EQ(coins->coins, 5);
    // With a stored save there is no PrepareInitialSave, and OnPostLoad follows once the record
    // has been taken.
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"Deserialize", "OnPostLoad"}));
    EXPECT_TRUE(game.Get<FlagComponent>()->flag);
#ifdef JETFALL_DEBUG_BUILD
    EXPECT_TRUE(fs::exists(environment.dataDirectory() / "savefile.loaded.json"));
#endif
}

TEST_F(SavesModule, AnUnreadableSaveFileStartsANewGameAndStaysUntilTheFirstSave) {
    // Ten bytes are fewer than the 16 of the initialization vector alone, so they cannot be a
    // save.
    const Bytes garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    WriteBytes(environment.saveFile(), garbage);
    // Capturing has to start before the game is created, because the loading errors are logged
    // during start-up.
    TestSupport::LogCapture log;
    Game game(environment.runtime());
    ASSERT_TRUE(g_started);
    std::size_t reports = 0;
    // The comparison gives 1 for a text that starts with the prefix and 0 otherwise. The expected
    // total is 2 because both save sources point at the same file and each reports it.
    for (const auto& text : log.texts()) reports += text.rfind("Error while processing save by Brisendo::Saves::LocalSaveWorker: ", 0) == 0;
    EXPECT_EQ(reports, 2u);
    auto coins = game.Get<CoinsComponent>();
    EXPECT_EQ(coins->calls, (std::vector<std::string>{"PrepareInitialSave", "Deserialize"}));
    environment.Frame();
    // Falling back to a new game does not touch the unreadable file; only a requested save
    // replaces it.
    EXPECT_EQ(ReadBytes(environment.saveFile()), garbage);
    SaveNow(*coins, 2);
    EXPECT_EQ(CoinsIn(environment.saveFile()), 2);
}

TEST_F(SavesModule, ASaveThatCannotBeAppliedIsKeptAsideAndStartUpGoesOn) {
    {
        Game game(environment.runtime());
        game.Get<FlagComponent>()->flag = true;
        SaveNow(*game.Get<CoinsComponent>(), 9);
    }
    // Taken before the broken start, to be compared later with the copy that is set aside.
    const Bytes stored = ReadBytes(environment.saveFile());
    // The file itself is sound. It is the component that refuses its record, so the failure comes
    // while applying the save and not while decoding it.
    g_brokenCoins = true;
    TestSupport::LogCapture log;
    {
        Game game(environment.runtime());
        EXPECT_TRUE(g_started);
        EXPECT_TRUE(log.Contains("Error during deserializing: broken coins"));
        EXPECT_TRUE(log.Contains("Critical error occured during save applying"));
        EXPECT_TRUE(log.Contains("Could not insert into SavesTests::BrokenCoinsComponent"));
        EXPECT_TRUE(game.Get<FlagComponent>()->flag) << "a record that could be taken was lost";
        SaveNow(*game.Get<CoinsComponent>(), 1);
    }
    EXPECT_EQ(CoinsIn(environment.saveFile()), 1);
    // Lists the directory anew on each call, so a copy made by a later start would show up in the
    // second result.
    const auto damagedCopies = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(environment.dataDirectory())) {
            if (entry.path().filename().string().rfind("save.dat.damaged-", 0) == 0) found.push_back(entry.path());
        }
        return found;
    };
    const auto copies = damagedCopies();
    // Stops the test unless there is exactly one copy, since the lines below use the first
    // element.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), stored);
    EXPECT_TRUE(log.Contains("The save that could not be used was kept as " + copies[0].string()));

    // The save written after it is sound: the next start loads it and keeps nothing aside.
    g_brokenCoins = false;
    Game game(environment.runtime());
    EXPECT_EQ(game.Get<CoinsComponent>()->coins, 1);
    SaveNow(*game.Get<CoinsComponent>(), 2);
    // The same single path as before: starting from the sound save and saving again has set
    // nothing further aside.
    EXPECT_EQ(damagedCopies(), copies);
}

// Documents are packed side by side, so an older one can finish after a newer one. The document
// with 1 coin is held, the one with 2 is written, and when the first is released it must be
// dropped and not written over the newer one.
TEST_F(SavesModule, AnOlderDocumentNeverReplacesANewerOne) {
    auto gate = std::make_shared<GatedPacker>();
    g_packer = gate;
    Game game(environment.runtime());
    auto coins = game.Get<CoinsComponent>();
    coins->coins = 1;
    coins->ScheduleSave();
    environment.Frame();
    ASSERT_TRUE(gate->WaitUntilHeld());  // the first document is stuck in its packing
    coins->coins = 2;
    coins->ScheduleSave();
    // The second change comes within the window opened by the first, so a plain frame would hold
    // it back and nothing could overtake.
    environment.FrameAfterBurstWindow();
    ASSERT_TRUE(WaitForCoins(environment.saveFile(), 2));  // the second one overtook it
    gate->Open();
    environment.FinishBackgroundWork();
    EXPECT_EQ(CoinsIn(environment.saveFile()), 2);
    // The backup is checked too: an old document that slipped through for just one of the two
    // writes could leave its 1 coin there.
    EXPECT_EQ(CoinsIn(environment.dataDirectory() / "save.dat.bak"), 2);
}

TEST_F(SavesModule, TheResetButtonForgetsEverythingAndTheNextStartIsANewGame) {
    auto gate = std::make_shared<GatedPacker>();
    g_packer = gate;
    {
        Game game(environment.runtime());
        auto coins = game.Get<CoinsComponent>();
        SaveNow(*coins, 5);
        // A preference that does not belong to the saves shows that the reset clears the stored
        // preferences as well.
        environment.runtime().prefs().SetString("local:music", "0");
        // A save is still being packed when the button is pressed.
        coins->coins = 1;
        coins->ScheduleSave();
        environment.FrameAfterBurstWindow();
        // The document must have reached the gate before the click; otherwise the test would not
        // cover a save that was under way during the reset.
        ASSERT_TRUE(gate->WaitUntilHeld());

        auto& object = environment.runtime().scenes().persistentScene().CreateObject("ResetSaves");
        auto& button = object.AddComponent<ResetSavesDebugButton>();
        environment.Frame();
        Engine::PointerEventData click;
        button.OnPointerClick(click);
        EXPECT_FALSE(fs::exists(environment.saveFile()));
        // The backup is left in place, and the new game at the end shows that the next start does
        // not load it by itself.
        EXPECT_TRUE(fs::exists(environment.dataDirectory() / "save.dat.bak"));
        EXPECT_FALSE(environment.runtime().prefs().HasKey("local:music"));
        EXPECT_TRUE(environment.runtime().application().quitRequested);

        // Two ways for a save to return are tried together: the held document is released, and a
        // new one is requested after the reset. Neither may create the file again.
        gate->Open();
        coins->ScheduleSave();
        environment.Frame();
        environment.FinishBackgroundWork();
        EXPECT_FALSE(fs::exists(environment.saveFile())) << "a save came back after the reset";
    }
    Game game(environment.runtime());
    EXPECT_EQ(game.Get<CoinsComponent>()->calls, (std::vector<std::string>{"PrepareInitialSave", "Deserialize"}));
}

TEST(SavesInstaller, IsRegisteredForDiscoveryWithItsModuleName) {
    bool found = false;
    // Searches what the library registered by itself, unlike Game, which adds the installer to a
    // registry by hand.
    for (const auto* registration : TestSupport::Libraries().Enumerate()) {
        if (registration->library == "Brisendo.Saves" && registration->className == "SavesInstaller") {
            found = true;
            const auto installer = registration->factory(TestSupport::Libraries());
            EXPECT_EQ(installer->Name(), "Brisendo.Saves");
            EXPECT_EQ(installer->Priority(), Brisendo::Core::Priority::Simple);
            EXPECT_EQ(installer->SupportedBuildType(), Brisendo::Core::BuildType::Any);
            // A new initializer on every request.
            EXPECT_NE(installer->LogicInitializer(), installer->LogicInitializer());
        }
    }
    EXPECT_TRUE(found);
}

// Missing key settings stop more than the saves: the test module, which has nothing wrong of its
// own, does not start either, so its last command never runs.
TEST(SavesInstaller, WithoutTheKeySettingsNoModuleIsInstalled) {
    TestSupport::TempDir data;
    TestSupport::TempDir noResources;
    // The usual environment is not used because the resource directory has to be empty. That is
    // why the test starts and stops the asynchronous tools itself.
    Engine::Runtime runtime(Engine::RuntimeOptions{data.path(), noResources.path(), Engine::ClockMode::Simulated});
    AsyncTools::Initialize();
    TestSupport::LogCapture log;
    {
        Game game(runtime);
        EXPECT_FALSE(g_started);
    }
    EXPECT_TRUE(log.Contains("<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>"));
    EXPECT_TRUE(log.ContainsPart("Settings/SaveEncryptionSettings"));
    AsyncTools::Shutdown();
}

}  // namespace
}  // namespace SavesTests
