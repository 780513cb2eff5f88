#pragma once

#include <Brisendo.Advertising/AdWatchResult.h>
#include <Inject/Signal.h>

#include <string>

namespace Brisendo::Advertising {

// The steps of every ad request, for the analytics routers. The placement is the one actually used
// (the generic one when the caller gave none).

// A rewarded ad is asked for (with whether one was ready), before the provider is asked.
class RewardedAdRequested : public Inject::Signal<bool, std::string> {};
// Right after the provider was asked, whatever it answered.
class RewardedAdStarted : public Inject::Signal<std::string> {};
// The provider's answer.
class RewardedAdWatched : public Inject::Signal<AdWatchResult, std::string> {};

// The same for interstitials; none of them is dispatched once ads are removed.
class InterstitialAdRequested : public Inject::Signal<bool, std::string> {};
class InterstitialAdStarted : public Inject::Signal<std::string> {};
class InterstitialAdWatched : public Inject::Signal<AdWatchResult, std::string> {};

}  // namespace Brisendo::Advertising
