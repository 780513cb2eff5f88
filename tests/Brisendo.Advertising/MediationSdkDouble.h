/*
 * Implements the mediation interface without any ads: commands become text lines in one list, in
 * call order, which a test compares as a whole or counts. Readiness queries are answered from
 * public flags and leave no line, so polling does not disturb the expected list. A mutex guards
 * the list, while the flags are plain fields that a test sets between calls.
 */
#pragma once

#include <Sdk/AdMediation.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace AdvertisingTests {

// An ad-mediation SDK scripted by the test: it records every call, reports the readiness the test
// sets, and raises a notification only when the test says so (on the test's thread of choice).
class MediationSdkDouble final : public Sdk::IAdMediationSdk {
public:
    void SetSdkKey(const std::string& key) override { Record("key " + key); }
    void InitializeSdk() override { Record("initialize"); }
    void LoadInterstitial(const std::string& id) override { Record("load interstitial " + id); }
    bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    bool ShowInterstitial(const std::string& id, const std::string& placement) override {
        // Recorded before the outcome is returned, so a show that the test makes fail still leaves
        // its line.
        Record("show interstitial " + id + " " + placement);
        return interstitialShows;
    }
    void LoadRewardedAd(const std::string& id) override { Record("load rewarded " + id); }
    bool IsRewardedAdReady(const std::string&) override { return rewardedReady; }
    bool ShowRewardedAd(const std::string& id, const std::string& placement) override {
        Record("show rewarded " + id + " " + placement);
        return true;
    }
    void CreateBanner(const std::string& id, Sdk::BannerPosition position) override {
        Record("create banner " + id + (position == Sdk::BannerPosition::BottomCenter ? " bottom" : " top"));
    }
    void ShowBanner(const std::string& id) override { Record("show banner " + id); }
    void HideBanner(const std::string& id) override { Record("hide banner " + id); }
    void SetBannerBackgroundColor(const std::string& id, Sdk::BannerColor c) override {
        Record("banner colour " + id + " " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
               std::to_string(c.b) + " " + std::to_string(c.a));
    }

    // Returns a copy taken under the lock, so callers can walk it while other threads go on
    // recording.
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::size_t CountOf(const std::string& call) const {
        std::size_t n = 0;
        // Counts lines equal to the whole text, ids and placement included, and compares on the
        // copy, without holding the lock.
        for (const auto& c : calls()) n += c == call ? 1 : 0;
        return n;
    }
    void ClearCalls() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

    bool interstitialReady = false;
    bool rewardedReady = false;
    bool interstitialShows = true;

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace AdvertisingTests
