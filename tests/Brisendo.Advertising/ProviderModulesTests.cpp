// The two provider modules: their registration, and which provider a context ends up with.
#include <Brisendo.Advertising/Advertiser.h>
#include <Brisendo.Advertising/ApplovinMaxAdProvider.h>
#include <Brisendo.Advertising/ApplovinMaxAdsInstaller.h>
#include <Brisendo.Advertising/ApplovinMaxSettings.h>
#include <Brisendo.Advertising/FakeAds.h>
#include <TestSupport/Libraries.h>
#include <gmock/gmock.h>

#include "AdvertisingTestSupport.h"
#include "MediationSdkDouble.h"

namespace AdvertisingTests {
namespace {

using Brisendo::Core::BuildType;
using Brisendo::Core::Priority;

TEST(AdProviderModules, AreRegisteredWithTheirNamesPrioritiesAndBuildTypes) {
    struct Expected {
        const char* className;
        const char* name;
        Priority priority;
        BuildType buildType;
    };
    for (const Expected& e :
         {Expected{"ApplovinMaxAdsInstaller", "Brisendo.Advertisement.ApplovinMax", Priority::Simple,
                   BuildType::Any},
          Expected{"FakeAdInstaller", "Brisendo.Advertising.FakeAds", Priority::Low, BuildType::Debug}}) {
        // Stays null when no registration has the class name, and the assertion below then stops
        // the test before the factory is used.
        const Brisendo::Core::InstallerRegistration* found = nullptr;
        for (const auto* registration : TestSupport::Libraries().Enumerate()) {
            if (registration->className == e.className) found = registration;
        }
        ASSERT_NE(found, nullptr) << e.className;
        // The installer is made by the registered factory, so the checks cover what the registry
        // really hands out and not just the class.
        const auto installer = found->factory(TestSupport::Libraries());
        EXPECT_EQ(installer->Name(), e.name);
        EXPECT_EQ(installer->Priority(), e.priority) << e.className;
        EXPECT_EQ(installer->SupportedBuildType(), e.buildType) << e.className;
    }
}

// The advertising module and, as the module order has them, the MAX module then the fake one.
struct ProviderContext {
    // The context is built without its test provider, leaving the provider binding to the modules.
    // They run in module order, because the fake one gives way to a binding that is already there,
    // and the context starts after both.
    explicit ProviderContext(bool withMax) : context({.withProvider = false}) {
        auto& binder = context.binder;
        binder.Bind<Sdk::IAdMediationSdk>().ToValue(sdk);
        // The key is repeated characters that the expected call list rebuilds in the same way. The
        // three ids differ from each other, so one used in place of another would be visible in a
        // recorded call.
        binder.Bind<Brisendo::Advertising::ApplovinMaxSettings>().ToValue(
            std::make_shared<Brisendo::Advertising::ApplovinMaxSettings>(
                Brisendo::Advertising::ApplovinMaxSettings{std::string(86, 'k'), "00000000000000a1",
                                                           "00000000000000b2", "00000000000000c3"}));
        binder.Bind<Brisendo::Ui::UiBuilder>().ToSingleton();
        if (withMax) max.ContextInstaller()->ExecuteAfterBind(binder, context.commands);
        fake.ContextInstaller()->ExecuteAfterBind(binder, context.commands);
        context.Start();
    }
    // Declared first, so it exists before the context and before the constructor body binds it.
    // The test keeps this pointer to read the calls and set the readiness.
    std::shared_ptr<MediationSdkDouble> sdk = std::make_shared<MediationSdkDouble>();
    AdsContext context;
    Brisendo::Advertising::ApplovinMaxAdsInstaller max;
    Brisendo::Advertising::FakeAdInstaller fake;
};

TEST(AdProviderModules, WithTheMaxModuleTheFakeProviderIsNotBound) {
    ProviderContext with(/*withMax=*/true);
    auto& binder = with.context.binder;
    // With this scope each injection makes its own provider, so asking the binder would not give
    // the advertiser's instance. The test therefore reads it from the advertiser's own field.
    EXPECT_EQ(binder.GetBinding<IAdProvider>()->scope, Inject::Binding::Scope::PerInjection);
    const auto used =
        std::dynamic_pointer_cast<Brisendo::Advertising::Advertiser>(with.context.advertiser())->AdProvider;
    EXPECT_NE(std::dynamic_pointer_cast<Brisendo::Advertising::ApplovinMaxAdProvider>(used), nullptr);
    // The advertiser started it: the SDK was given its key and asked to initialise.
    EXPECT_THAT(with.sdk->calls(), testing::ElementsAre("key " + std::string(86, 'k'), "initialize"));
    // Switching the flag on the double and seeing it through the advertiser shows that the
    // advertiser, the MAX provider and this SDK object are really connected.
    with.sdk->rewardedReady = true;
    EXPECT_TRUE(with.context.advertiser()->HasRewardedVideos());
}

TEST(AdProviderModules, WithoutAProviderModuleTheFakeProviderIsTheOneInstance) {
    ProviderContext without(/*withMax=*/false);
    auto& binder = without.context.binder;
    const auto used =
        std::dynamic_pointer_cast<Brisendo::Advertising::Advertiser>(without.context.advertiser())
            ->AdProvider;
    EXPECT_NE(std::dynamic_pointer_cast<Brisendo::Advertising::FakeAdProvider>(used), nullptr);
    // Asking the binder returns the very object the advertiser holds, unlike the MAX provider's
    // binding, which makes one for each injection.
    EXPECT_EQ(binder.GetInstance<IAdProvider>(), used);
    // The SDK double is bound in this context too, so the empty list shows that nothing called it.
    EXPECT_TRUE(without.sdk->calls().empty());
}

}  // namespace
}  // namespace AdvertisingTests
