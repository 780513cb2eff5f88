/*
 * Binds the mediation-based ad provider, and puts HouseAdMediation behind it only when no SDK is
 * bound yet, so a binding made earlier wins.
 */
#include <Brisendo.Advertising/ApplovinMaxAdProvider.h>
#include <Brisendo.Advertising/ApplovinMaxAdsInstaller.h>
#include <Sdk/HouseAdMediation.h>

namespace Brisendo::Advertising {

void ApplovinMaxAdsInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    if (binder.GetBinding<Sdk::IAdMediationSdk>() == nullptr) {
        binder.Bind<Sdk::IAdMediationSdk>().To<Sdk::HouseAdMediation>().ToSingleton();
    }
    binder.Bind<IAdProvider>().To<ApplovinMaxAdProvider>();
}

}  // namespace Brisendo::Advertising
