// The wallet module: what it binds, its registration, and its configuration filled by the real
// configuration module from configuration resources.
#include <Brisendo.Configs/ApplyFetchedConfigsCommand.h>
#include <Brisendo.Configs/ConfigsModuleInstaller.h>
#include <Brisendo.Configs/InitConfigsFetchingCommand.h>
#include <Brisendo.Configs/ResourcesConfigs.h>
#include <TestSupport/Libraries.h>
#include <Brisendo.Currencies/MoneyExt.h>
#include <Brisendo.Saves/SaveData.h>
#include <Brisendo.Saves/SaveInjector.h>
#include <Brisendo.Wallet/BuyMoreCurrency.h>
#include <Brisendo.Wallet/IAccountFactory.h>
#include <AsyncTools/AsyncTools.h>
#include <AsyncTools/WorkerPool.h>
#include <Engine/Runtime.h>
#include <TestSupport/LogCapture.h>
#include <TestSupport/TempDir.h>
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "WalletTestSupport.h"

namespace WalletTests {
namespace {

using namespace Brisendo::Configs;
using testing::ElementsAre;

TEST(WalletModule, BindsOneWalletOneSignalAndTheCurrencyRegistry) {
    WalletContext context;
    auto& binder = context.binder;
    // Its initializer makes the wallet, which enrols for saving with a registered record type.
    auto* registry = binder.GetInstance<Brisendo::Saves::ISaveablesRegistry>().get();
    EXPECT_TRUE(registry->Saveables().empty());
    auto initializer = context.installer.LogicInitializer();
    binder.Inject(*initializer);
    initializer->Prepare();
    const auto wallet = context.wallet();
    ASSERT_EQ(registry->Saveables().size(), 1u);
    EXPECT_EQ(registry->Saveables()[0], static_cast<Brisendo::Saves::ISaveable<>*>(wallet.get()));
    EXPECT_NE(std::dynamic_pointer_cast<WalletSaveData>(Brisendo::Saves::SaveInjector().GetSave(*wallet)),
              nullptr);

    EXPECT_EQ(binder.GetInstance<IWallet>(), binder.GetInstance<IWallet>());
    EXPECT_EQ(binder.GetInstance<AccountValueChanged>(), binder.GetInstance<AccountValueChanged>());
    EXPECT_EQ(binder.GetInstance<IAccountFactory>(), binder.GetInstance<IAccountFactory>());
    EXPECT_EQ(binder.GetInstance<BuyMoreCurrency>(), binder.GetInstance<BuyMoreCurrency>());

    const auto money = binder.GetInstance<MoneyFactory>();
    EXPECT_EQ(&money->TypeOf("Coins"), &CoinsType());
    EXPECT_EQ(Brisendo::Currencies::MoneyExt::Factory, money);

    // The configuration is one object, visible to every context and filled by configuration.
    const auto config = binder.GetInstance<WalletConfig>();
    EXPECT_EQ(config, binder.GetInstance<WalletConfig>());
    EXPECT_TRUE(binder.GetBinding<WalletConfig>()->crossContext);
    const auto configurables = context.configurables->Configurables();
    ASSERT_EQ(configurables.size(), 1u);
    EXPECT_EQ(configurables[0].As<WalletConfig>(), config.get());
    ASSERT_EQ(configurables[0].Properties().size(), 1u);
    EXPECT_EQ(configurables[0].Properties()[0].GetCustomAttribute()->Key, "wallet_defaults");
}

TEST(WalletModule, IsRegisteredAsAnAutoInstalledModule) {
    const Brisendo::Core::InstallerRegistration* found = nullptr;
    for (const auto* registration : TestSupport::Libraries().Enumerate()) {
        if (registration->className == "WalletInstaller") found = registration;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->library, "Brisendo.Wallet");
    const auto installer = found->factory(TestSupport::Libraries());
    EXPECT_EQ(installer->Name(), "Brisendo.Wallet");
    EXPECT_EQ(installer->Priority(), Brisendo::Core::Priority::Simple);
    EXPECT_NE(installer->LogicInitializer(), nullptr);
}

struct StartSequence : Inject::Signal<> {};
int& ConfiguredRuns() {
    static int runs = 0;
    return runs;
}
struct MarkConfigured : Inject::Command {
    void Execute() override { ++ConfiguredRuns(); }
};

// The configuration module over a resources folder holding `walletDefaults` as "wallet_defaults"
// (none when empty), the wallet module after it, and the two configuration steps of the start-up.
class ConfiguredWallet {
public:
    explicit ConfiguredWallet(const std::string& walletDefaults)
        : runtime(Engine::RuntimeOptions{{}, resources.path(), Engine::ClockMode::Simulated}) {
        AsyncTools::Initialize();  // the configuration's answer comes back to the main thread through it
        std::filesystem::create_directories(resources.path() / "Configs");
        std::ofstream(resources.path() / "Configs" / "constants.json") << "{}";
        if (!walletDefaults.empty())
            std::ofstream(resources.path() / "Configs" / "wallet_defaults.json") << walletDefaults;
        providers.Register<ResourcesConfigs>("ResourcesConfigs");
        ConfiguredRuns() = 0;

        binder.Bind<Brisendo::Saves::SaveRequested>().ToSingleton();
        binder.Bind<Brisendo::Saves::ISaveablesRegistry>()
            .To<Brisendo::Saves::SaveablesRegistry>()
            .ToSingleton();
        binder.Bind<Brisendo::Saves::ISaver>().To<Brisendo::Saves::Saver>().ToSingleton();
        ConfigsModuleInstaller(providers, classes).ExecuteAfterBind(binder, commands);
        WalletInstaller().ContextInstaller()->ExecuteAfterBind(binder, commands);

        commands.Bind<StartSequence>()
            .To<InitConfigsFetchingCommand>()
            .To<ApplyFetchedConfigsCommand>()
            .To<MarkConfigured>()
            .InSequence();
        binder.GetInstance<StartSequence>()->Dispatch();
        // The fetch ends on a worker thread and comes back to the main thread through it. Each frame
        // first lets the workers finish what they hold, as the game's headless host does, so that
        // the frames (simulated, and fast) never run past a worker that a busy machine has not
        // scheduled yet; the wall-clock ceiling only ends a wait that would never end.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (ConfiguredRuns() == 0 && std::chrono::steady_clock::now() < giveUp) {
            AsyncTools::WorkerPool::RunSharedUntilIdle(std::chrono::seconds(10));
            runtime.RunFrame(1.f / 60);
        }
    }

    // A first start: no save at all.
    std::vector<AccountSaveModel> FirstStart() {
        auto wallet = binder.GetInstance<IWallet>();
        binder.GetInstance<Brisendo::Saves::ISaver>()->LoadFromSave(
            std::make_shared<Brisendo::Saves::InitialSaveData>());
        return std::dynamic_pointer_cast<Wallet>(wallet)->Serialize()->Accounts;
    }

    TestSupport::TempDir resources;
    Engine::Runtime runtime;
    ConfigServiceProviders providers;
    AutoConfigurableClasses classes;
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
};

TEST(WalletConfiguration, AFirstStartTakesItsBalancesFromWalletDefaults) {
    ConfiguredWallet configured(R"({"currencies": {"Coins": 100}})");
    ASSERT_EQ(ConfiguredRuns(), 1);
    EXPECT_THAT(configured.FirstStart(), ElementsAre(AccountSaveModel{"Coins", 100, 0}));
}

TEST(WalletConfiguration, WithoutWalletDefaultsAFirstStartHasNoAccounts) {
    TestSupport::LogCapture log;
    ConfiguredWallet configured("");
    ASSERT_EQ(ConfiguredRuns(), 1);
    EXPECT_TRUE(log.ContainsPart("wallet_defaults"));
    EXPECT_FALSE(configured.binder.GetInstance<WalletConfig>()->Defaults);
    EXPECT_TRUE(configured.FirstStart().empty());
    EXPECT_TRUE(configured.binder.GetInstance<IWallet>()->WasInitialized());
}

TEST(WalletConfiguration, TheShippedDefaultsOpenAnEmptyCoinsAccount) {
    const char* assets = std::getenv("JETFALL_ASSETS");
    std::ifstream shipped(std::filesystem::path(assets != nullptr ? assets : "assets") / "Resources" /
                          "Configs" / "wallet_defaults.json");
    ASSERT_TRUE(shipped.good());
    const std::string text((std::istreambuf_iterator<char>(shipped)), {});
    ConfiguredWallet configured(text);
    EXPECT_THAT(configured.FirstStart(), ElementsAre(AccountSaveModel{"Coins", 0, 0}));
}

}  // namespace
}  // namespace WalletTests
