#pragma once

#include <Sdk/AdMediation.h>

#include <memory>
#include <string>
#include <string_view>

namespace Sdk {

// How the house-ad SDK behaves. The host sets the process's defaults from its command line before
// the game starts; each SDK made later copies them.
struct HouseAdOptions {
    // Closes every ad once its countdown is over, as a player would (a headless host has no player).
    bool autoClose = false;
    // Faults for testing: every load fails with "no fill"; every show fails to display; loads take
    // slowLoadSeconds instead of loadSeconds.
    bool noFill = false;
    bool showFailure = false;
    bool slowLoad = false;

    float initializeSeconds = 0.f;  // nothing to fetch: ready on the next frame
    float loadSeconds = 0.5f;
    float slowLoadSeconds = 10.f;
    float interstitialSeconds = 3.f;
    float rewardedSeconds = 5.f;

    static constexpr int kNoFillErrorCode = 204;
    static constexpr int kDisplayFailedErrorCode = -23;

    // Reads a comma-separated list of "auto", "no-fill", "show-failure", "slow-load" on top of these
    // options; an unknown word throws std::invalid_argument naming it.
    void Apply(std::string_view list);

    static HouseAdOptions& Defaults();
};

// The ad-mediation SDK of a build without a network: it serves house ads. Loads succeed after a
// short delay of real time; a shown ad is a full-screen overlay (platform UI widgets in the
// persistent scene) with a countdown and a close button that appears when the countdown is over;
// the banner is a plain strip at the chosen edge. Notifications are delivered on the SDK's own
// thread, as a phone SDK delivers them.
//
// Timing follows the engine's real (unscaled) clock, checked once a frame on the main thread; the
// notifications due in a frame are handed to the SDK thread and the frame waits until they are
// delivered, so that a headless run with simulated clocks stays deterministic. Loads and queries
// are safe from any thread; showing an ad and the banner touch scene objects and belong to the main
// thread (elsewhere they throw std::logic_error). Made while an engine runtime exists.
class HouseAdMediation final : public IAdMediationSdk {
public:
    explicit HouseAdMediation(HouseAdOptions options = HouseAdOptions::Defaults());
    ~HouseAdMediation() override;
    HouseAdMediation(const HouseAdMediation&) = delete;
    HouseAdMediation& operator=(const HouseAdMediation&) = delete;

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    bool ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    bool ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) override;

    // For hosts and tests: whether an ad overlay is on screen, and a press of its close button
    // (ignored while the countdown runs or when no ad is on screen).
    bool IsShowingAd() const;
    void PressClose();
    // Whether the banner is created and shown.
    bool IsBannerVisible() const;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace Sdk
