// The advertising module: what it binds, its start, its registration, and the provider that stands
// in until a provider module binds one.
#include <Brisendo.Advertising/AdDisableSaveData.h>
#include <Brisendo.Advertising/AdDisabler.h>
#include <Brisendo.Advertising/Advertiser.h>
#include <Brisendo.Advertising/NeverAvailableAdProvider.h>
#include <Brisendo.Advertising/TimeProvider.h>
#include <Brisendo.Saves/SaveComponentTypes.h>
#include <TestSupport/Libraries.h>
#include <gmock/gmock.h>

#include "AdvertisingTestSupport.h"

namespace AdvertisingTests {
namespace {

using testing::ElementsAre;

// Checks the binding record first and only then resolves the type, so a wrong scope or flag shows
// up apart from a wrong instance. ASSERT_NE returns from this helper alone: a missing binding
// skips the checks below it, while the calling test goes on to its next type. Each message carries
// the type name because failures for different types are reported at the same lines here.
template <class T>
void ExpectSharedSingleton(Inject::InjectionBinder& binder, bool crossContext) {
    const auto* binding = binder.GetBinding<T>();
    ASSERT_NE(binding, nullptr) << Inject::TypeName<T>();
    EXPECT_EQ(binding->scope, Inject::Binding::Scope::Singleton) << Inject::TypeName<T>();
    EXPECT_EQ(binding->crossContext, crossContext) << Inject::TypeName<T>();
    EXPECT_EQ(binder.GetInstance<T>(), binder.GetInstance<T>()) << Inject::TypeName<T>();
}

TEST(AdvertisingModule, BindsTheAdvertiserItsSignalsTheTimeProviderAndTheSwitch) {
    AdsContext context;
    auto& binder = context.binder;
    ExpectSharedSingleton<IAdvertiser>(binder, true);
    ExpectSharedSingleton<RewardedAdWatched>(binder, true);
    ExpectSharedSingleton<RewardedAdRequested>(binder, true);
    ExpectSharedSingleton<RewardedAdStarted>(binder, true);
    ExpectSharedSingleton<InterstitialAdWatched>(binder, true);
    ExpectSharedSingleton<InterstitialAdStarted>(binder, true);
    ExpectSharedSingleton<InterstitialAdRequested>(binder, true);
    ExpectSharedSingleton<ITimeProvider>(binder, false);
    ExpectSharedSingleton<IAdDisabler>(binder, false);
    // The helper sees only the interface types, so the casts pin which concrete class stands
    // behind each one.
    EXPECT_NE(std::dynamic_pointer_cast<Advertiser>(binder.GetInstance<IAdvertiser>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<AdDisabler>(binder.GetInstance<IAdDisabler>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TimeProvider>(binder.GetInstance<ITimeProvider>()), nullptr);
}

// Its initializer makes the switch (enrolled for saving before any save is applied) and starts the
// advertiser, which starts the provider once.
TEST(AdvertisingModule, ItsStartEnrolsTheSwitchAndStartsTheProviderOnce) {
    AdsContext context;
    const auto registry = context.binder.GetInstance<Brisendo::Saves::ISaveablesRegistry>();
    // Installing the module has not created the switch yet: the context's constructor runs the
    // installer, while the initializer waits for Start().
    EXPECT_TRUE(registry->Saveables().empty());
    context.Start();
    ASSERT_EQ(registry->Saveables().size(), 1u);
    const auto disabler = std::dynamic_pointer_cast<AdDisabler>(context.disabler());
    // The cast picks the ISaveable base of the switch, whose address can differ from that of the
    // whole object, so the comparison is between pointers to the same base.
    EXPECT_EQ(registry->Saveables()[0], static_cast<Brisendo::Saves::ISaveable<>*>(disabler.get()));
    EXPECT_EQ(context.provider->starts, 1);
    // Both ways into the start are repeated, the advertiser's own and the initializer's, and the
    // count must stay at 1 after each.
    context.advertiser()->Initialize();
    context.initializer->Prepare();
    EXPECT_EQ(context.provider->starts, 1);
}

TEST(AdvertisingModule, IsRegisteredWithItsInitializerAndTheAdsRecord) {
    const Brisendo::Core::InstallerRegistration* found = nullptr;
    for (const auto* registration : TestSupport::Libraries().Enumerate()) {
        // There is no break, so the last registration of that class name wins; with no match the
        // pointer stays null and the assertion below stops the test.
        if (registration->className == "AdvertisingInstaller") found = registration;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->library, "Brisendo.Advertising");
    const auto installer = found->factory(TestSupport::Libraries());
    EXPECT_EQ(installer->Name(), "Core.Advertising");
    EXPECT_EQ(installer->Priority(), Brisendo::Core::Priority::Simple);
    EXPECT_EQ(installer->SupportedBuildType(), Brisendo::Core::BuildType::Any);
    EXPECT_NE(installer->LogicInitializer(), nullptr);

    // Every name registered for the type is collected, so a second registration fails the check
    // just as a changed name would.
    std::vector<std::string> names;
    for (const auto& type : Brisendo::Saves::SaveComponentTypes::Registered()) {
        if (type.Type == typeid(AdDisableSaveData)) names.push_back(type.Attribute.Name);
    }
    EXPECT_THAT(names, ElementsAre("Ads"));
}

// No provider module: the advertiser binds a provider that never has an ad, so everything that
// asks for ads (or for the provider) works, and every request is NotAvailable at once.
TEST(AdvertisingModule, WithoutAProviderModuleEveryAdIsNotAvailable) {
    // The option only leaves out the binding. The scripted provider still exists in the context,
    // but nothing in the module can reach it.
    AdsContext context({.withProvider = false});
    context.Start();
    const auto provider = context.binder.GetInstance<IAdProvider>();
    EXPECT_NE(std::dynamic_pointer_cast<NeverAvailableAdProvider>(provider), nullptr);
    EXPECT_EQ(context.binder.GetInstance<IAdProvider>(), provider);
    const auto advertiser = context.advertiser();
    EXPECT_FALSE(advertiser->HasRewardedVideos());
    EXPECT_FALSE(advertiser->HasInterstitialVideos());
    EXPECT_FALSE(advertiser->HasRewardedVideoAndNotCapped("EarnX3"));
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("Level_Complete"));
    // The banner calls have no visible effect to check; they must simply return without throwing.
    advertiser->ShowBanner();
    advertiser->HideBanner();

    // The returned tasks are dropped and no frame runs before the journal is read, so each request
    // has to be answered within the call. The journal has no "show" entry, since only the scripted
    // provider writes those, yet muting and unmuting still surround the request.
    AskForAd(advertiser, AdKind::Rewarded, "EarnX3", context.journal);
    AskForAd(advertiser, AdKind::Interstitial, "Level_Complete", context.journal);
    EXPECT_THAT(context.journal,
                ElementsAre("rewarded requested(false, EarnX3)", "Mute", "rewarded started(EarnX3)", "Unmute",
                            "rewarded watched(NotAvailable, EarnX3)", "caller got NotAvailable",
                            "interstitial requested(false, Level_Complete)", "Mute",
                            "interstitial started(Level_Complete)", "Unmute",
                            "interstitial watched(NotAvailable, Level_Complete)", "caller got NotAvailable"));
    context.RunFrames(120);
}

// A provider module installed after this one binds its provider, and that is the one used.
TEST(AdvertisingModule, AProviderBoundByALaterModuleIsTheOneUsed) {
    AdsContext context({.withProvider = false});
    // The context's constructor has already run the installer, so this binding comes after the
    // module's own and before Start().
    context.binder.Bind<IAdProvider>().ToValue(context.provider);
    context.Start();
    EXPECT_EQ(context.binder.GetInstance<IAdProvider>(), context.provider);
    EXPECT_EQ(context.provider->starts, 1);
    // Changing the flag on the scripted object and reading it through the advertiser shows that
    // the advertiser asks this very provider.
    context.provider->rewardedLoaded = true;
    EXPECT_TRUE(context.advertiser()->HasRewardedVideos());
}

}  // namespace
}  // namespace AdvertisingTests
