/*
 * Checks how the module installer turns registered providers and configuration classes into
 * bindings. The provider with the highest priority becomes the main source and the one with the
 * lowest the backup; a single provider serves as both. ExecuteAfterBind does the choosing and
 * binding, and the tests then ask the binder for the results and compare object identities. Stub
 * providers that name their source show which one was picked, and a few tests use the real
 * resources provider.
 */
#include <Brisendo.Configs/ConfigFetcher.h>
#include <Brisendo.Configs/ConfigTypeFiller.h>
#include <Brisendo.Configs/ConfigsModuleInstaller.h>
#include <Brisendo.Configs/FetcherOrigin.h>
#include <Brisendo.Configs/IConfigurableProvider.h>
#include <Brisendo.Configs/ResourcesConfigWrapper.h>
#include <Brisendo.Configs/ResourcesConfigs.h>

#include <Inject/CommandBinder.h>
#include <TestSupport/Libraries.h>
#include <TestSupport/LogCapture.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ConfigsModuleInstallerTests {

using namespace Brisendo::Configs;

// A stub source with no keys; its one use is to carry the name of the provider that made it, which
// SourceOf reads back.
class NamedWrapper final : public IConfigServiceWrapper {
public:
    explicit NamedWrapper(std::string source) : source(std::move(source)) {}
    AsyncTools::Task<void> FetchAsync() override { return AsyncTools::CompletedTask(); }
    bool ApplyFetched() override { return true; }
    std::vector<std::string> GetKeys(const std::string&) override { return {}; }
    std::shared_ptr<IConfigValueWrapper> GetValue(const std::string&, const std::string&) override { return nullptr; }
    void LogExceptionDetails(const std::exception_ptr&) override {}
    std::string source;
};

// Registration takes only a type, so each stub provider must be a type of its own with a default
// constructor; the priority is part of that type.
template <int PriorityValue>
class TestProvider : public IConfigServiceProvider {
public:
    explicit TestProvider(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    int Priority() const override { return PriorityValue; }
    std::shared_ptr<IConfigServiceWrapper> CreateWrapper() override { return std::make_shared<NamedWrapper>(name_); }

private:
    std::string name_;
};
// A and D share priority 0, B and C share 5, so both ends of the range have a tie to settle.
struct ProviderA : TestProvider<0> {
    ProviderA() : TestProvider("A") {}
};
struct ProviderB : TestProvider<5> {
    ProviderB() : TestProvider("B") {}
};
struct ProviderC : TestProvider<5> {
    ProviderC() : TestProvider("C") {}
};
struct ProviderD : TestProvider<0> {
    ProviderD() : TestProvider("D") {}
};

struct FlowLikeConfig {};
struct ProtoLikeConfig {};

std::string SourceOf(const std::shared_ptr<IConfigFetcher>& fetcher) {
    // A null or foreign fetcher gives a null pointer and the answer "?". The cast to NamedWrapper
    // is by reference, so a different wrapper throws std::bad_cast and the test fails there.
    auto* concrete = dynamic_cast<ConfigFetcher*>(fetcher.get());
    return concrete ? dynamic_cast<NamedWrapper&>(*concrete->ServiceWrapper()).source : "?";
}

TEST(ConfigsModuleInstaller, DescribesItself) {
    ConfigsModuleInstaller installer(TestSupport::Libraries());
    EXPECT_EQ(installer.Name(), "Brisendo.Configs");
    EXPECT_EQ(installer.Priority(), Brisendo::Core::Priority::High);
    EXPECT_EQ(installer.SupportedBuildType(), Brisendo::Core::BuildType::Any);
    EXPECT_EQ(installer.LogicInitializer(), nullptr);
    // The installer plays both roles itself, so the pointers returned must be its own address.
    EXPECT_EQ(installer.ContextInstaller(), &installer);
    EXPECT_EQ(installer.Verifier(), &installer);
    EXPECT_TRUE(installer.Verify().Vefified());
}

TEST(ConfigsModuleInstaller, IsRegisteredAsAnAutoInstalledModule) {
    const auto registrations = TestSupport::Libraries().Enumerate();
    // Looks for the entry by library and class name and accepts any position, so other registered
    // modules do not disturb the test.
    EXPECT_TRUE(std::any_of(registrations.begin(), registrations.end(), [](const auto* r) {
        return r->library == "Brisendo.Configs" && r->className == "ConfigsModuleInstaller";
    }));
}

TEST(ConfigsModuleInstaller, WithoutProvidersInstallationFails) {
    ConfigServiceProviders none;
    AutoConfigurableClasses noClasses;
    ConfigsModuleInstaller installer(none, noClasses);
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands(binder);
    // Building the installer with empty lists succeeds; the missing provider is only reported once
    // the bindings are made.
    EXPECT_THAT([&] { installer.ExecuteAfterBind(binder, commands); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::StrEq("No service providers for Brisendo.Configs. There should be at lease Resource service provider.")));
}

TEST(ConfigsModuleInstaller, ChoosesTheSourcesAndBindsTheFetchersAndTheMachinery) {
    ConfigServiceProviders providers;
    // Registered in reverse, D, C, B, A, so that B and A can only be chosen if ties are not
    // settled by the order of these calls.
    providers.Register<ProviderD>("ProviderD");
    providers.Register<ProviderC>("ProviderC");
    providers.Register<ProviderB>("ProviderB");
    providers.Register<ProviderA>("ProviderA");
    AutoConfigurableClasses classes;
    // Also registered in reverse: the class from "Game.Flow" must come first in the list checked
    // at the end.
    classes.Register<ProtoLikeConfig>("Game.Proto.Shared", "ProtoLikeConfig");
    classes.Register<FlowLikeConfig>("Game.Flow", "FlowLikeConfig");
    ConfigsModuleInstaller installer(providers, classes);
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands(binder);
    TestSupport::LogCapture log;
    installer.ExecuteAfterBind(binder, commands);

    // Ties keep discovery order: A before D among the lowest, B before C among the highest.
    EXPECT_THAT(log.texts(), testing::ElementsAre("RC: Using B as main configs provider, A as backup."));
    // Both fetchers are bound to the same interface, and only these names tell them apart.
    auto remote = binder.GetInstance<IConfigFetcher>("Remote");
    auto local = binder.GetInstance<IConfigFetcher>("Local");
    EXPECT_EQ(SourceOf(remote), "B");
    EXPECT_EQ(SourceOf(local), "A");
    // Two sources, two wrappers: the backup stays a source of its own.
    EXPECT_NE(dynamic_cast<ConfigFetcher&>(*remote).ServiceWrapper(), dynamic_cast<ConfigFetcher&>(*local).ServiceWrapper());
    // The unnamed provider is the backup fetcher itself. The two interfaces are different types,
    // so both sides are cast to the concrete class before their addresses are compared.
    EXPECT_EQ(dynamic_cast<ConfigFetcher*>(binder.GetInstance<IConfigProvider>().get()), dynamic_cast<ConfigFetcher*>(local.get()));

    auto filler = binder.GetInstance<ConfigTypeFiller>();
    ASSERT_TRUE(filler->FillerFactory);
    // The applier must prefer the main fetcher and fall back on the backup; with the two
    // exchanged, fetched values would lose to local ones.
    EXPECT_EQ(filler->FillerFactory->ConfigApplier->Primary.get(), dynamic_cast<IConfigProvider*>(remote.get()));
    EXPECT_EQ(filler->FillerFactory->ConfigApplier->Secondary.get(), dynamic_cast<IConfigProvider*>(local.get()));

    const auto configurables = binder.GetInstance<IConfigurableProvider>()->Configurables();
    ASSERT_EQ(configurables.size(), 2u);
    // The listed object must be the very instance the binder hands out; otherwise the values would
    // be filled into a copy that its users never see.
    EXPECT_EQ(configurables[0].As<FlowLikeConfig>(), binder.GetInstance<FlowLikeConfig>().get());
    EXPECT_EQ(configurables[1].As<ProtoLikeConfig>(), binder.GetInstance<ProtoLikeConfig>().get());
}

TEST(ConfigsModuleInstaller, MadeFromARegistryItFillsConfigurationClassesInTheOrderOfTheirLibraries) {
    Brisendo::Core::Registry registry;
    auto configs = registry.Library("Brisendo.Configs");
    ConfigServiceProvider<ResourcesConfigs>(configs);
    // The registry's order, not the names: "Game.Flow" before "Brisendo.Advertising".
    auto flow = registry.Library("Game.Flow");
    AutoConfigurable<FlowLikeConfig>(flow);
    auto advertising = registry.Library("Brisendo.Advertising");
    AutoConfigurable<ProtoLikeConfig>(advertising);
    // The libraries and their entries are registered first, and the installer is then made from
    // the filled registry.
    ConfigsModuleInstaller installer(registry);
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands(binder);
    TestSupport::LogCapture log;
    installer.ExecuteAfterBind(binder, commands);
    // The only registered provider is at once the highest and the lowest, so its name appears
    // twice.
    EXPECT_THAT(log.texts(), testing::ElementsAre("RC: Using Resources Configs as main configs provider, Resources Configs as backup."));
    const auto configurables = binder.GetInstance<IConfigurableProvider>()->Configurables();
    ASSERT_EQ(configurables.size(), 2u);
    EXPECT_EQ(configurables[0].As<FlowLikeConfig>(), binder.GetInstance<FlowLikeConfig>().get());
    EXPECT_EQ(configurables[1].As<ProtoLikeConfig>(), binder.GetInstance<ProtoLikeConfig>().get());
}

TEST(ConfigsModuleInstaller, WithTheResourcesProviderAloneBothSourcesAreTheResources) {
    ConfigServiceProviders providers;
    providers.Register<ResourcesConfigs>("ResourcesConfigs");
    AutoConfigurableClasses classes;
    ConfigsModuleInstaller installer(providers, classes);
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands(binder);
    TestSupport::LogCapture log;
    installer.ExecuteAfterBind(binder, commands);
    EXPECT_THAT(log.texts(), testing::ElementsAre("RC: Using Resources Configs as main configs provider, Resources Configs as backup."));
    auto remote = std::dynamic_pointer_cast<ConfigFetcher>(binder.GetInstance<IConfigFetcher>("Remote"));
    auto local = std::dynamic_pointer_cast<ConfigFetcher>(binder.GetInstance<IConfigFetcher>("Local"));
    // The lines below dereference both pointers, so a failed cast has to stop the test here.
    ASSERT_TRUE(remote && local);
    // The fetchers must stay two objects, since each has its own defaults and loading state, even
    // though they read through the same wrapper.
    EXPECT_NE(remote, local);
    EXPECT_NE(dynamic_cast<ResourcesConfigWrapper*>(remote->ServiceWrapper().get()), nullptr);
    EXPECT_NE(dynamic_cast<ResourcesConfigWrapper*>(local->ServiceWrapper().get()), nullptr);
    // One source is read once, for both fetchers.
    EXPECT_EQ(remote->ServiceWrapper(), local->ServiceWrapper());
}

}  // namespace ConfigsModuleInstallerTests
