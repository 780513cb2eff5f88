#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sdk {

// A subscription to one SDK notification; the listener is removed when the last copy goes.
class SdkSubscription {
public:
    SdkSubscription() = default;
    explicit SdkSubscription(std::function<void()> cancel)
        : cancel_(std::make_shared<Cancel>(std::move(cancel))) {}
    void Reset() { cancel_.reset(); }

private:
    struct Cancel {
        explicit Cancel(std::function<void()> f) : run(std::move(f)) {}
        ~Cancel() {
            if (run) run();
        }
        std::function<void()> run;
    };
    std::shared_ptr<Cancel> cancel_;
};

// One notification of the SDK. Subscribing and raising are safe from any thread; listeners run on
// the thread that raises (the SDK's own), in subscription order. A listener that throws is logged
// and the others still run.
template <class... Args>
class SdkEvent {
public:
    using Listener = std::function<void(Args...)>;

    SdkEvent() : state_(std::make_shared<State>()) {}
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    [[nodiscard]] SdkSubscription Subscribe(Listener listener) {
        std::lock_guard lock(state_->mutex);
        const std::uint64_t id = ++state_->nextId;
        state_->listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<State> weak = state_;
        return SdkSubscription([weak, id] {
            if (auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                std::erase_if(state->listeners, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    void Raise(const char* name, Args... args) const {
        std::vector<std::shared_ptr<Listener>> listeners;
        {
            std::lock_guard lock(state_->mutex);
            for (const auto& entry : state_->listeners) listeners.push_back(entry.listener);
        }
        for (const auto& listener : listeners) RaiseOne(name, *listener, args...);
    }

    bool HasListeners() const {
        std::lock_guard lock(state_->mutex);
        return !state_->listeners.empty();
    }

private:
    static void RaiseOne(const char* name, const Listener& listener, const Args&... args);

    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::mutex mutex;
        std::uint64_t nextId = 0;
        std::vector<Entry> listeners;
    };
    std::shared_ptr<State> state_;
};

// Logs a listener's failure as the engine logs every edge ("Exception in <name> of Ad SDK: ...").
void LogListenerFailure(const char* notification, std::exception_ptr failure);

template <class... Args>
void SdkEvent<Args...>::RaiseOne(const char* name, const Listener& listener, const Args&... args) {
    try {
        listener(args...);
    } catch (...) {
        LogListenerFailure(name, std::current_exception());
    }
}

enum class BannerPosition { TopCenter, BottomCenter };

struct BannerColor {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

// What the game uses of an ad-mediation SDK: the key, the initialisation, the interstitial and the
// rewarded formats (load, ready, show with a placement) and a banner, each identified by its ad
// unit. Calls may come from any thread; notifications arrive on the SDK's own thread, so a listener
// that touches game state must move to the main thread first. Error codes are the SDK's.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Raises SdkInitialized once the SDK is ready (a second call raises nothing new).
    virtual void InitializeSdk() = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    // False when nothing was shown (no interstitial ready); the outcome of a show arrives as
    // notifications.
    virtual bool ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual bool ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) = 0;

    SdkEvent<> SdkInitialized;

    SdkEvent<std::string> InterstitialLoaded;
    SdkEvent<std::string, int> InterstitialLoadFailed;
    SdkEvent<std::string, int> InterstitialDisplayFailed;
    SdkEvent<std::string> InterstitialHidden;
    SdkEvent<std::string> InterstitialDisplayed;
    SdkEvent<std::string> InterstitialClicked;

    SdkEvent<std::string> RewardedAdLoaded;
    SdkEvent<std::string, int> RewardedAdLoadFailed;
    SdkEvent<std::string, int> RewardedAdDisplayFailed;
    SdkEvent<std::string> RewardedAdDisplayed;
    SdkEvent<std::string> RewardedAdClicked;
    SdkEvent<std::string> RewardedAdHidden;
    SdkEvent<std::string> RewardedAdReceivedReward;
};

}  // namespace Sdk
