#pragma once

// Brisendo.Advertising: rewarded and interstitial ads, the banner, the ads-removed switch, and the
// pacing of interstitials.
//
// Entry points: AdvertisingInstaller (the module "Core.Advertising") with AdvertisingInitializer;
// IAdvertiser (Advertiser: ShowRewardedAd, ShowInterstitialAd, WatchAd, availability, banner) over an
// IAdProvider (NeverAvailableAdProvider until a provider module binds one); AdWatchResult; the six
// signals (Signals.h); IAdDisabler (AdDisabler, the "Ads" record AdDisableSaveData);
// WaitForAdComplete / DoNotWait; ITimeProvider; InterstitialConfig ("interstitial") and the pacing
// tasks (InterstitialTask, InterstitialTaskData). Builds on: Brisendo.Core, Brisendo.Configs,
// Brisendo.Saves, Brisendo.Sounds, Brisendo.Utils, AsyncTools, Serialization, Engine, Inject, Tween.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Advertising {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Advertising
