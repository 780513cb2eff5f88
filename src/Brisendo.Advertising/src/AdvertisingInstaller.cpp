/*
 * Binds the advertiser, its ad signals, the time provider and the ad disabler as singletons, and
 * supplies the module's initializer. No IAdProvider is bound here: Advertiser takes whichever one
 * another installer bound, or falls back to the never-available one.
 */
#include <Brisendo.Advertising/AdDisabler.h>
#include <Brisendo.Advertising/Advertiser.h>
#include <Brisendo.Advertising/AdvertisingInitializer.h>
#include <Brisendo.Advertising/AdvertisingInstaller.h>
#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Advertising/TimeProvider.h>

namespace Brisendo::Advertising {

std::shared_ptr<Core::IModuleInitializer> AdvertisingInstaller::LogicInitializer() {
    return std::make_shared<AdvertisingInitializer>();
}

void AdvertisingInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    binder.Bind<IAdvertiser>().To<Advertiser>().ToSingleton().CrossContext();
    // Each signal must be a single shared instance: the advertiser dispatches on the one it was
    // given, and a listener holding another would hear nothing.
    binder.Bind<RewardedAdWatched>().ToSingleton().CrossContext();
    binder.Bind<RewardedAdRequested>().ToSingleton().CrossContext();
    binder.Bind<RewardedAdStarted>().ToSingleton().CrossContext();
    binder.Bind<InterstitialAdWatched>().ToSingleton().CrossContext();
    binder.Bind<InterstitialAdStarted>().ToSingleton().CrossContext();
    binder.Bind<InterstitialAdRequested>().ToSingleton().CrossContext();
    binder.Bind<ITimeProvider>().To<TimeProvider>().ToSingleton();
    binder.Bind<IAdDisabler>().To<AdDisabler>().ToSingleton();
    // The "Ads" record is registered with the library (Register.cpp), before any save is read.
}

}  // namespace Brisendo::Advertising
