/*
 * Answers both kinds of ad request with an already finished NotAvailable task, and binds this
 * provider when the context has none, so that code needing an IAdProvider still gets one.
 */
#include <Brisendo.Advertising/NeverAvailableAdProvider.h>

namespace Brisendo::Advertising {

AsyncTools::Task<AdWatchResult> NeverAvailableAdProvider::ShowInterstitialAd(Placement) {
    return AsyncTools::FromResult(AdWatchResult::NotAvailable);
}

AsyncTools::Task<AdWatchResult> NeverAvailableAdProvider::ShowRewardedAd(Placement) {
    return AsyncTools::FromResult(AdWatchResult::NotAvailable);
}

void BindNeverAvailableProviderIfNone(Inject::InjectionBinder& context) {
    if (context.GetBinding<IAdProvider>() == nullptr) {
        context.Bind<IAdProvider>().To<NeverAvailableAdProvider>().ToSingleton();
    }
}

}  // namespace Brisendo::Advertising
