#pragma once

#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Core/ModuleInstaller.h>
#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Ui/Window.h>
#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/Routine.h>
#include <Inject/Injectable.h>

#include <memory>
#include <string>

namespace Engine {
class Image;
class SceneObject;
class Text;
}  // namespace Engine

// The stand-ins for an ad provider in a debug build that has none: every ad is a window with a
// countdown, and the banner is an empty panel of a banner's size.
namespace Brisendo::Advertising {

// Plays one fake ad. Its template ("UI/FakeAdWindow") sets the two texts and the node shown for
// rewarded ads and binds its buttons to TryClose and Cancel. The provider sets Placement,
// IsRewarded and Tcs right after creating it, before it starts.
class FakeAdWindow : public Ui::Window {
public:
    float waitTime = 30.f;
    Engine::Ref<Engine::Text> timer;
    Engine::Ref<Engine::Text> placement;
    Engine::Ref<Engine::SceneObject> enableWhenRewarded;

    std::string Placement;
    bool IsRewarded = false;
    AsyncTools::TaskCompletionSource<AdWatchResult> Tcs;

    void Start() override;
    // Closes with Watched once the countdown is over; before that a press does nothing.
    void TryClose();
    // Closes with Closed at any time.
    void Cancel();

    // When the ad may be closed, in seconds of the engine's real-time clock.
    double endTime() const { return endTime_; }

private:
    static Engine::Routine Countdown(Engine::Ref<FakeAdWindow> window);
    bool CountdownPass();

    double endTime_ = 0.0;
};

// Stands for the banner on screen. On creation it takes its image, sizes itself, removes the image
// (the fake banner must never show anything on a device) and hides; every frame it takes the size
// of a 320 x 50 point banner in its canvas's units.
class FakeBannerPanel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> image;

    void Awake() override;
    void Update() override;
    void ShowBanner();
    void HideBanner();

private:
    void Resize();
};

// The provider of a debug build without an ad source: ready initDelay seconds of real time after
// Start, it shows a FakeAdWindow for every ad, also while another is open. It never raises its
// availability events; the advertiser's polling notices the change.
class FakeAdProvider final : public IAdProvider,
                             public virtual Inject::IInjectable,
                             public std::enable_shared_from_this<FakeAdProvider> {
public:
    std::shared_ptr<Ui::UiBuilder> UiBuilder;
    float initDelay = 4.f;

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

    bool HasRewardedVideos() override { return isReady; }
    bool HasInterstitialVideos() override { return isReady; }
    bool HasRewardedVideoAndNotCapped(const Placement&) override { return isReady; }
    bool HasInterstitialAndNotCapped(const Placement&) override { return isReady; }
    AdAvailabilityChanged& RewardedAdAvailabilityChanged() override { return rewardedAvailability_; }
    AdAvailabilityChanged& InterstitialAdAvailabilityChanged() override { return interstitialAvailability_; }
    AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement placement) override {
        return ShowAd(std::move(placement), false);
    }
    AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement placement) override {
        return ShowAd(std::move(placement), true);
    }
    // The first FakeBannerPanel of the loaded scenes, if any.
    void ShowBanner() override;
    void HideBanner() override;

    bool isReady = false;

private:
    AsyncTools::Task<AdWatchResult> ShowAd(Placement placement, bool isRewarded);

    AdAvailabilityChanged rewardedAvailability_;
    AdAvailabilityChanged interstitialAvailability_;
};

// The module "Brisendo.Advertising.FakeAds" (debug builds, installed last): binds IAdProvider to a
// FakeAdProvider unless a provider module bound one.
class FakeAdInstaller : public Core::ModuleInstaller {
public:
    std::string Name() const override { return "Brisendo.Advertising.FakeAds"; }
    Core::BuildType SupportedBuildType() const override { return Core::BuildType::Debug; }
    Core::Priority Priority() const override { return Core::Priority::Low; }

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Brisendo::Advertising
