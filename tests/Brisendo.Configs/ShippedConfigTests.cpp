/*
 * Runs the configuration start-up over the shipped JSON files, or changed copies of them, and
 * checks the filled classes and the log. ConfigurationStartUp registers the provider and the
 * classes; its Run installs the module, binds fetch, apply and a counting command in sequence, and
 * dispatches the start signal. The sequence does not end within that dispatch, so Run waits for
 * the fetcher and then plays frames until the count changes. Only after that are the values read
 * through Get.
 */
#include "ConfigsTestSupport.h"

#include <Brisendo.Configs/ApplyFetchedConfigsCommand.h>
#include <Brisendo.Configs/ConfigsModuleInstaller.h>
#include <Brisendo.Configs/FetcherOrigin.h>
#include <Brisendo.Configs/InitConfigsFetchingCommand.h>
#include <Brisendo.Configs/ResourcesConfigs.h>

#include <Brisendo.Advertising/InterstitialConfig.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Proto.Shared/ProtoConfig.h>

#include <AsyncTools/AsyncTools.h>
#include <Engine/Runtime.h>
#include <Inject/CommandBinder.h>
#include <TestSupport/Libraries.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace ShippedConfigTests {

using namespace Brisendo::Configs;
using Brisendo::Advertising::InterstitialConfig;
using Game::Flow::GameSceneConfig;
using Game::Proto::Shared::ProtoConfig;

// The shape of the wallet's configuration, registered the way the wallet module does it.
struct WalletDefaults {
    std::map<std::string, std::int32_t> currencies;
    static constexpr auto JsonMembers() { return std::tuple{Serialization::Member("currencies", &WalletDefaults::currencies)}; }
};
// Ties Defaults to the key "wallet_defaults". Unlike the registered classes, an object of this
// type is handed to the provider by Run.
struct WalletLikeConfig {
    WalletDefaults Defaults;
    static std::vector<ConfigPropertyInfo> ConfigProperties() {
        return {ConfigJsonProperty("Defaults", &WalletLikeConfig::Defaults, {.Key = "wallet_defaults"})};
    }
};

struct StartSequence : Inject::Signal<> {};
// The counter is static because the tests hold no command object they could ask. It is shared by
// the tests, so the ConfigurationStartUp constructor sets it back to 0.
int& NextStepRuns() {
    static int runs = 0;
    return runs;
}
// Stands last in the sequence, so a count of 1 shows that the fetch and apply steps have been
// passed.
struct NextStepCommand : Inject::Command {
    void Execute() override { ++NextStepRuns(); }
};

// Without JETFALL_ASSETS the path is relative, so the tests then have to be started from the
// folder that contains "assets".
std::filesystem::path ShippedResources() {
    const char* assets = std::getenv("JETFALL_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "Resources";
}

// The configuration module installed over the resources of `resources`, started the way the start-up
// sequence runs its two configuration steps.
class ConfigurationStartUp {
public:
    explicit ConfigurationStartUp(const std::filesystem::path& resources)
        : runtime(Engine::RuntimeOptions{{}, resources, Engine::ClockMode::Simulated}) {
        AsyncTools::Initialize();  // the fetch's answer comes back to the main thread through it
        NextStepRuns() = 0;
        // Registered by hand and not taken from the shared registry, so exactly this provider and
        // these three classes take part.
        providers.Register<ResourcesConfigs>("ResourcesConfigs");
        classes.Register<GameSceneConfig>("Game.Flow", "GameSceneConfig");
        classes.Register<InterstitialConfig>("Brisendo.Advertising", "InterstitialConfig");
        classes.Register<ProtoConfig>("Game.Proto.Shared", "ProtoConfig");
    }

    // The order matters: the installer's bindings must exist before the provider can be asked for,
    // and the wallet must be added before the dispatch, or the apply step could not fill it.
    void Run() {
        ConfigsModuleInstaller installer(providers, classes);
        installer.ExecuteAfterBind(binder, commands);
        binder.GetInstance<IConfigurableProvider>()->AddObjectToConfigure(wallet);
        commands.Bind<StartSequence>().To<InitConfigsFetchingCommand>().To<ApplyFetchedConfigsCommand>().To<NextStepCommand>().InSequence();
        binder.GetInstance<StartSequence>()->Dispatch();
        // The fetcher is looked up under its Remote name and cast to the concrete class, whose
        // IsLoaded tells when the reading is done.
        auto remote = std::dynamic_pointer_cast<ConfigFetcher>(binder.GetInstance<IConfigFetcher>(BindingName(FetcherOrigin::Remote)));
        ConfigsTests::WaitUntil([&] { return remote->IsLoaded(); });
        // Loaded texts are not yet applied, so frames are run until the last command has been
        // reached. The limit of 600 ends a start-up that never gets there; NextStepRuns() is then
        // still 0 and a check on it fails instead of the loop running forever.
        for (int frame = 0; frame < 600 && NextStepRuns() == 0; ++frame) ConfigsTests::FrameAfterTheWorkers(runtime);
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return binder.GetInstance<T>();
    }

    // The order of these members counts: commands is built from binder, so binder must stand above
    // it, and runtime, being first, is destroyed last.
    Engine::Runtime runtime;
    ConfigServiceProviders providers;
    AutoConfigurableClasses classes;
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    std::shared_ptr<WalletLikeConfig> wallet = std::make_shared<WalletLikeConfig>();
};

TEST(ShippedConfig, EveryKeyFillsItsClassWithoutAnError) {
    // Made before the start-up, so that messages from its construction and from Run are both
    // captured.
    TestSupport::LogCapture log;
    ConfigurationStartUp startUp(ShippedResources());
    startUp.Run();
    ASSERT_EQ(NextStepRuns(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << testing::PrintToString(log.texts());
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 0u) << testing::PrintToString(log.texts());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << testing::PrintToString(log.texts());

    const auto proto = startUp.Get<ProtoConfig>();
    // Every constant is given (a misspelled name would leave it 0).
    const auto& c = proto->Constants;
    for (float value : {c.DefaultHelmetHp, c.HelmetCoef, c.DefaultMaxHp, c.SpeedCoef, c.JumpCoef, c.DefaultMaxJumpHeight, c.MaxSpeed,
                        c.SpeedHpCoef, c.DefaultAcceleration, c.DecelerationTime, c.BoosterMaxUseTime, c.BoosterMaxReplenishTime,
                        c.BoosterDelayBeforeReplenish, c.MultiplierIncreasePerLevel}) {
        EXPECT_GT(value, 0.f);
    }
    // The loop below starts at 1 and would pass an empty list without checking anything.
    ASSERT_FALSE(proto->FloorHardness.FloorHardness.empty());
    for (std::size_t i = 1; i < proto->FloorHardness.FloorHardness.size(); ++i) {
        // Levels must rise by exactly one and hardness must strictly grow. Levels 1, 2, 4 would
        // fail at i = 2, where 3 is expected.
        EXPECT_EQ(proto->FloorHardness.FloorHardness[i].level, proto->FloorHardness.FloorHardness[i - 1].level + 1);
        EXPECT_GT(proto->FloorHardness.FloorHardness[i].hardness, proto->FloorHardness.FloorHardness[i - 1].hardness);
    }
    EXPECT_GT(proto->Rewards.Base, 0.f);
    for (const auto* curve : {&proto->UpgradesPrice.Jump, &proto->UpgradesPrice.Speed, &proto->UpgradesPrice.Protection,
                              &proto->UpgradesPrice.Multiplier}) {
        EXPECT_GT(curve->BasePrice, 0.f);
        EXPECT_GT(curve->PricePerLevel, 0.f);
        EXPECT_GT(curve->Multiplier, 0.f);
    }
    EXPECT_FALSE(proto->Debug.AlwaysPerfect);

    const auto scene = startUp.Get<GameSceneConfig>();
    // JumpConfig stays empty when its key is missing, so it is checked before it is dereferenced.
    ASSERT_TRUE(scene->JumpConfig);
    EXPECT_FALSE(scene->JumpConfig->UseTripleJump);

    const auto interstitial = startUp.Get<InterstitialConfig>();
    EXPECT_GE(interstitial->General.AttemptNumberToShowAd, 2);
    // The list has to be present and empty, which is not the same as being left out.
    ASSERT_TRUE(interstitial->General.Tasks.has_value());
    EXPECT_TRUE(interstitial->General.Tasks->empty());

    // Asks only that the currency is named; its amount may be anything.
    EXPECT_EQ(startUp.wallet->Defaults.currencies.count("Coins"), 1u);
}

// Gives each test its own copy of the shipped files, so one can be replaced or the whole folder
// removed while the originals stay as they are.
class ConfigResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(ShippedResources() / "Configs")) {
            // Does something only for the first entry; afterwards the folder exists already.
            std::filesystem::create_directories(dir.path() / "Configs");
            // Works for plain files only: copy_file throws when the entry is a folder.
            std::filesystem::copy_file(entry.path(), dir.path() / "Configs" / entry.path().filename());
        }
    }
    // The key is the file name without its extension, so writing a shipped key replaces that
    // file's whole text.
    void Write(const std::string& key, const std::string& text) {
        std::ofstream(dir.path() / "Configs" / (key + ".json"), std::ios::binary | std::ios::trunc) << text;
    }
    TestSupport::TempDir dir;
};

TEST_F(ConfigResourcesTest, PostProcessingClearsTheDebugFlagAndTheTripleJump) {
    // Both texts switch their flag on, so a false after the start-up means that the value was not
    // kept as given.
    Write("debug", R"({"AlwaysPerfect": true})");
    Write("jump", R"({"UseTripleJump": true})");
    ConfigurationStartUp startUp(dir.path());
    startUp.Run();
    EXPECT_FALSE(startUp.Get<ProtoConfig>()->Debug.AlwaysPerfect);
    ASSERT_TRUE(startUp.Get<GameSceneConfig>()->JumpConfig);
    EXPECT_FALSE(startUp.Get<GameSceneConfig>()->JumpConfig->UseTripleJump);
}

TEST_F(ConfigResourcesTest, GarbageConstantsAreReportedAndEverythingElseIsFilled) {
    Write("constants", "this is not JSON");
    TestSupport::LogCapture log;
    ConfigurationStartUp startUp(dir.path());
    startUp.Run();
    EXPECT_EQ(NextStepRuns(), 1);

    std::vector<std::string> reports;
    for (const auto& line : log.lines()) {
        if (line.level == Engine::LogLevel::Error || line.level == Engine::LogLevel::Exception) reports.push_back(line.text);
    }
    // One bad text gives three reports: from the primary source, from the secondary one, which
    // gets the same text as only one provider is registered, and for the property left unfilled.
    // The assertion also guards the indexes below.
    ASSERT_EQ(reports.size(), 3u) << testing::PrintToString(reports);
    EXPECT_THAT(reports[0], testing::StartsWith("Exception while applying primary config values for key constants, mc: False:\r\n"));
    EXPECT_THAT(reports[1], testing::StartsWith("Exception while applying secondary (!!!) config values for key constants, mc: False:\r\n"));
    EXPECT_THAT(reports[2], testing::StartsWith("Failed to fill property with key \"constants\". The property will be unassigned."));

    const auto proto = startUp.Get<ProtoConfig>();
    // Constants keeps its zero while its neighbours in the same class are filled, so a failure is
    // confined to one property.
    EXPECT_EQ(proto->Constants.MaxSpeed, 0.f);
    EXPECT_FALSE(proto->FloorHardness.FloorHardness.empty());
    EXPECT_GT(proto->Rewards.Base, 0.f);
    EXPECT_GT(startUp.Get<InterstitialConfig>()->General.AttemptNumberToShowAd, 0);
}

TEST_F(ConfigResourcesTest, WithoutTheFolderEveryPropertyReportsItsKeyAndStartUpGoesOn) {
    // The fetch then loads with no values at all, so each property reports its own missing key and
    // the sequence still reaches its end.
    std::filesystem::remove_all(dir.path() / "Configs");
    TestSupport::LogCapture log;
    ConfigurationStartUp startUp(dir.path());
    startUp.Run();
    EXPECT_EQ(NextStepRuns(), 1);
    // The first five keys belong to ProtoConfig; the others belong to GameSceneConfig,
    // InterstitialConfig and the wallet, one each.
    for (const char* key : {"constants", "floor_hardness", "rewards", "upgrades_price", "debug", "jump", "interstitial", "wallet_defaults"}) {
        EXPECT_TRUE(log.ContainsPart(std::string("No such key in ConfigFetcher: ") + key + ". The property will be unassigned.")) << key;
    }
    EXPECT_FALSE(startUp.Get<GameSceneConfig>()->JumpConfig);
    EXPECT_EQ(startUp.Get<InterstitialConfig>()->General.AttemptNumberToShowAd, 0);
}

TEST(ShippedConfig, ConfigurationClassesRegisterThemselves) {
    std::vector<std::string> names;
    for (const auto* registration : TestSupport::Libraries().PartsOrEmpty<AutoConfigurableClasses>().Enumerate())
        names.push_back(registration->className);
    // A superset is enough, so further classes may register without breaking the test.
    EXPECT_THAT(names, testing::IsSupersetOf({"GameSceneConfig", "InterstitialConfig", "ProtoConfig"}));
    // Referencing the classes keeps their registrations linked in.
    EXPECT_EQ(ConfigClassInfoOf<ProtoConfig>().properties.size(), 5u);
    EXPECT_EQ(ConfigClassInfoOf<GameSceneConfig>().properties.size(), 1u);
    EXPECT_EQ(ConfigClassInfoOf<InterstitialConfig>().properties.size(), 1u);
}

}  // namespace ShippedConfigTests
