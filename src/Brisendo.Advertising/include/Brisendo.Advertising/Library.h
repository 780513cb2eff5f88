#pragma once

// Brisendo.Advertising: rewarded and interstitial ads, the banner, the ads-removed switch, and the
// pacing of interstitials.
//
// Entry points: AdvertisingInstaller (the module "Core.Advertising") with AdvertisingInitializer;
// IAdvertiser (Advertiser: ShowRewardedAd, ShowInterstitialAd, WatchAd, availability, banner) over an
// IAdProvider (NeverAvailableAdProvider until a provider module binds one); the provider modules:
// ApplovinMaxAdsInstaller ("Brisendo.Advertisement.ApplovinMax", ApplovinMaxAdProvider over
// Sdk::IAdMediationSdk with ApplovinMaxSettings) and FakeAdInstaller ("Brisendo.Advertising.FakeAds",
// debug builds: FakeAdProvider, FakeAdWindow, FakeBannerPanel); AdWatchResult; the six signals
// (Signals.h); IAdDisabler (AdDisabler, the "Ads" record AdDisableSaveData); WaitForAdComplete /
// DoNotWait; ITimeProvider; InterstitialConfig ("interstitial"), InterstitialPacing (when a results
// window shows an interstitial), the "Interstitial" record InterstitialSaveData and the pacing tasks
// (InterstitialTask, InterstitialTaskData). Builds on: Brisendo.Core, Brisendo.Configs, Brisendo.Saves,
// Brisendo.Sounds, Brisendo.Ui, Brisendo.Utils, AsyncTools, Serialization, Engine, Inject, Tween, Sdk.
//
// RegisterLibrary registers the library's parts (its module, configuration classes, records...) in
// the program's registry; the program's list of libraries calls it in the module order.

#include <Brisendo.Core/Registry.h>

namespace Brisendo::Advertising {

void RegisterLibrary(Core::Registry& registry);

}  // namespace Brisendo::Advertising
