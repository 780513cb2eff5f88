/*
 * Simulates interstitial ads, rewarded ads and a banner with the engine's own UI, using timers in
 * place of an ad network. Initialize and Load queue timers; once a frame Pump runs those that are
 * due, advances the ad's countdown and passes the collected notifications to SdkThread, which
 * raises the owner's events. A unit goes from idle through loading to ready, and Show uses up the
 * ready state. One mutex guards the timers, units and outbox, while the UI work belongs to the
 * main thread.
 */
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Color.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>
#include <Sdk/HouseAdMediation.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

#include "SdkThread.h"

namespace Sdk {

// Switches on the options named in a comma-separated list. It does not switch any off, so repeated
// calls add up. Words must match exactly, without spaces, and those before an unknown word stay
// applied when it throws.
void HouseAdOptions::Apply(std::string_view list) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        if (word == "auto") {
            autoClose = true;
        } else if (word == "no-fill") {
            noFill = true;
        } else if (word == "show-failure") {
            showFailure = true;
        } else if (word == "slow-load") {
            slowLoad = true;
        } else {
            throw std::invalid_argument("Unknown house-ad option \"" + std::string(word) +
                                        "\" (known: auto, no-fill, show-failure, slow-load)");
        }
        // For "auto,no-fill" the comma is at 4, so five characters go and "no-fill" is read next.
        // A trailing comma leaves an empty list and ends the loop quietly, but two commas in a row
        // produce an empty word, which throws.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

// Returns a reference that callers can change. A mediation object keeps its own copy of the
// options it was given, so changes here do not reach it afterwards.
HouseAdOptions& HouseAdOptions::Defaults() {
    static HouseAdOptions defaults;
    return defaults;
}

namespace {

enum class Format { Interstitial, Rewarded };

// Both flags false means that nothing is loaded or requested. They are not true together: Load
// starts only from the idle state, and FinishLoad clears loading before it sets ready.
struct Unit {
    bool loading = false;
    bool ready = false;
};

Engine::SceneObject& Stretched(Engine::SceneObject& parent, const std::string& name) {
    auto& object = parent.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(object);
    // Anchors on opposite corners with no extra size make the object fill its parent and follow
    // its size.
    rect.SetAnchors(Engine::Vector2(0.f), Engine::Vector2(1.f));
    rect.SetSizeDelta(Engine::Vector2(0.f));
    return object;
}

Engine::SceneObject& Placed(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 anchor,
                            Engine::Vector2 size) {
    auto& object = parent.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(object);
    // With both anchors on one point the size delta is the full size, and the central pivot makes
    // that point the object's centre.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(Engine::Vector2(0.5f));
    rect.SetSizeDelta(size);
    return object;
}

Engine::Text& AddText(Engine::SceneObject& object, const std::string& text, int size) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetColor(Engine::Colors::white);
    // A label must not take the taps meant for the button or backdrop it lies on.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

// Holds the state and logic behind the public class. It is shared-owned so that the frame hook and
// the close button's listener can keep weak handles to it: if they outlive the object, they find
// nothing and do nothing.
class HouseAdMediation::Impl : public std::enable_shared_from_this<Impl> {
public:
    // The constructing thread is taken as the main thread and is what RequireMainThread compares
    // with later. The clock is read here so that a delay requested before the first Pump starts
    // from the present time and not from zero.
    Impl(HouseAdMediation& owner, HouseAdOptions options)
        : owner_(owner), options_(options), mainThread_(std::this_thread::get_id()) {
        if (!Engine::Runtime::Exists()) throw std::logic_error("The house-ad SDK needs a running engine");
        now_ = Engine::Runtime::Current().time().realtimeSinceStartup;
    }

    // Separate from the constructor because weak_from_this yields an empty handle until a
    // shared_ptr owns the object, and the hook would then do nothing.
    void Attach() {
        std::weak_ptr<Impl> weak = weak_from_this();
        auto& runtime = Engine::Runtime::Current();
        hookId_ = runtime.AddFrameHook(Engine::FrameStage::Tweens, [weak] {
            if (auto self = weak.lock()) self->Pump();
        });
        hookRuntime_ = reinterpret_cast<std::uintptr_t>(&runtime);
    }

    void Detach() {
        // Hook ids are per runtime: only the runtime the hook was added to may remove it. In any
        // other case the hook, holding only a weak handle, does nothing from now on.
        if (hookId_ != 0 && Engine::Runtime::Exists() &&
            reinterpret_cast<std::uintptr_t>(&Engine::Runtime::Current()) == hookRuntime_) {
            Engine::Runtime::Current().RemoveFrameHook(hookId_);
        }
        hookId_ = 0;
        if (overlay_.root) Engine::Runtime::Current().Destroy(*overlay_.root);
        if (banner_.root) Engine::Runtime::Current().Destroy(*banner_.root);
    }

    void SetKey(const std::string& key) {
        std::lock_guard lock(mutex_);
        key_ = key;
    }

    // Repeated calls are ignored, so SdkInitialized is queued at most once for an object. The
    // event comes from a timer, hence in a later frame and not from within this call.
    void Initialize() {
        std::lock_guard lock(mutex_);
        if (initializeRequested_) return;
        initializeRequested_ = true;
        After(options_.initializeSeconds, [](Impl& self) {
            self.Notify([&owner = self.owner_] { owner.SdkInitialized.Raise("SdkInitialized"); });
        });
    }

    void Load(Format format, const std::string& unitId) {
        std::lock_guard lock(mutex_);
        Unit& unit = UnitOf(format, unitId);
        // A unit already loading or loaded starts no second timer, so repeated requests lead to a
        // single outcome event.
        if (unit.loading || unit.ready) return;
        unit.loading = true;
        const float delay = options_.slowLoad ? options_.slowLoadSeconds : options_.loadSeconds;
        // The id is copied into the action because it runs in a later frame, when the caller's
        // string may be gone.
        After(delay, [format, unitId](Impl& self) { self.FinishLoad(format, unitId); });
    }

    bool IsReady(Format format, const std::string& unitId) {
        std::lock_guard lock(mutex_);
        // Asked about once a second: the key is assembled in a kept buffer, so that an id longer than
        // a short string's room does not take the heap on every question.
        lookup_.first = format;
        lookup_.second.assign(unitId);
        // Uses find where Load uses UnitOf, so that asking about an unknown unit does not add an
        // entry for it.
        const auto found = units_.find(lookup_);
        return found != units_.end() && found->second.ready;
    }

    // Returns false if the unit has no loaded ad, in which case no event follows. True means that
    // the request was accepted, not that an ad appeared: a display failure also returns true and
    // is reported through the DisplayFailed event.
    bool Show(Format format, const std::string& unitId, const std::string& placement) {
        RequireMainThread("show an ad");
        {
            std::lock_guard lock(mutex_);
            Unit& unit = UnitOf(format, unitId);
            if (!unit.ready) return false;
            // Cleared before the failure check, so a failed display uses up the loaded ad too, and
            // the unit has to be loaded again.
            unit.ready = false;
            // One overlay exists at a time, so a request made while an ad is showing fails the
            // same way as a forced failure.
            if (options_.showFailure || overlay_.root) {
                // The mutex is already held here; Notify would lock it a second time and deadlock.
                NotifyLocked([this, format, unitId] {
                    auto& event = format == Format::Rewarded ? owner_.RewardedAdDisplayFailed
                                                             : owner_.InterstitialDisplayFailed;
                    event.Raise("DisplayFailed", unitId, HouseAdOptions::kDisplayFailedErrorCode);
                });
                return true;
            }
        }
        // The lock has been released by now, and must be: opening can go on through UpdateOverlay
        // and CloseOverlay to Notify, which takes it.
        OpenOverlay(format, unitId, placement);
        Notify([this, format, unitId] {
            (format == Format::Rewarded ? owner_.RewardedAdDisplayed : owner_.InterstitialDisplayed)
                .Raise("Displayed", unitId);
        });
        return true;
    }

    // Replaces any earlier banner, whatever its unit, and leaves the new one hidden until it is
    // shown by its id.
    void CreateBanner(const std::string& unitId, BannerPosition position) {
        RequireMainThread("create the banner");
        if (banner_.root) Engine::Runtime::Current().Destroy(*banner_.root);
        auto& runtime = Engine::Runtime::Current();
        auto& root = runtime.scenes().persistentScene().CreateObject("HouseBanner");
        auto& canvas = root.AddComponent<Engine::Canvas>();
        // One below the ad overlay, so that a full-screen ad covers the banner.
        canvas.SetSortingOrder(kOverlaySortingOrder - 1);
        // A 320 x 50 point banner, in pixels of this screen.
        const float points = runtime.screen().dpi / 163.f;
        const Engine::Vector2 anchor(0.5f, position == BannerPosition::TopCenter ? 1.f : 0.f);
        auto& strip = Placed(root, "Banner", anchor, Engine::Vector2(320.f, 50.f) * points);
        // Placed centres the pivot, which would push half of the strip past the screen edge. With
        // the pivot equal to the anchor, the strip's own edge lies on the screen's edge.
        Engine::RectTransform::Of(strip).SetPivot(anchor);
        auto& image = strip.AddComponent<Engine::Image>();
        image.SetColor(Engine::Colors::black);
        AddText(Stretched(strip, "Label"), "House banner", static_cast<int>(18 * points))
            .SetColor(Engine::Colors::black);
        root.SetActive(false);
        banner_ = Banner{unitId, &root, &image};
    }

    // A call for a unit other than the current banner's is ignored, and so is one made before a
    // banner exists.
    void SetBannerShown(const std::string& unitId, bool shown) {
        RequireMainThread("show or hide the banner");
        if (banner_.root && banner_.unitId == unitId) banner_.root->SetActive(shown);
    }

    void SetBannerColor(const std::string& unitId, BannerColor color) {
        RequireMainThread("colour the banner");
        if (banner_.image && banner_.unitId == unitId)
            banner_.image->SetColor(Engine::Color(color.r, color.g, color.b, color.a));
    }

    bool IsShowingAd() const { return static_cast<bool>(overlay_.root); }
    bool IsBannerVisible() const { return banner_.root && banner_.root->activeSelf(); }

    // Serves both the close button and the public method. Before the countdown has ended it does
    // nothing, so an ad cannot be cut short through it.
    void PressClose() {
        RequireMainThread("close an ad");
        if (!overlay_.root || !overlay_.countdownOver) return;
        CloseOverlay();
    }

private:
    static constexpr int kOverlaySortingOrder = 30000;

    // The due time is in seconds on the engine's real-time clock. The order number rises with each
    // request and settles ties between equal due times.
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void(Impl&)> action;
    };
    // A set root is what marks an ad as showing; the default value stands for no ad.
    struct Overlay {
        Format format = Format::Interstitial;
        std::string unitId;
        double endsAt = 0.0;
        bool countdownOver = false;
        // No countdown value equals -1, so the first update always writes the text.
        int shownSeconds = -1;
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Text> countdown;
        Engine::Ref<Engine::SceneObject> closeButton;
    };
    struct Banner {
        std::string unitId;
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Image> image;
    };

    void RequireMainThread(const char* what) const {
        if (std::this_thread::get_id() != mainThread_)
            throw std::logic_error(std::string("The house-ad SDK must ") + what + " on the main thread");
    }

    // Adds an idle entry for an id seen for the first time. The caller holds the mutex.
    Unit& UnitOf(Format format, const std::string& unitId) { return units_[{format, unitId}]; }

    // Runs action on the main thread once real time has passed the delay. The lock is held.
    void After(float seconds, std::function<void(Impl&)> action) {
        // Counts from the clock as of the last Pump, so a request from another thread does not
        // have to touch the runtime. With now_ at 12.0 and a delay of 1.5 the timer is due at 13.5
        // and runs in the first Pump at or after that. A negative delay counts as zero.
        timers_.push_back(Timer{now_ + std::max(0.f, seconds), nextOrder_++, std::move(action)});
    }

    // Queues a notification for the next delivery by Pump. This variant takes the mutex;
    // NotifyLocked is for callers that hold it already.
    void Notify(std::function<void()> notification) {
        std::lock_guard lock(mutex_);
        NotifyLocked(std::move(notification));
    }
    void NotifyLocked(std::function<void()> notification) { outbox_.push_back(std::move(notification)); }

    // Settles a load when its timer runs. The unit's state changes before the event is queued, so
    // a handler for Loaded that asks whether the unit is ready gets the new answer.
    void FinishLoad(Format format, const std::string& unitId) {
        std::lock_guard lock(mutex_);
        Unit& unit = UnitOf(format, unitId);
        // Cleared for both outcomes; otherwise a unit without fill would count as loading for good
        // and later Load calls would be ignored.
        unit.loading = false;
        if (options_.noFill) {
            NotifyLocked([this, format, unitId] {
                (format == Format::Rewarded ? owner_.RewardedAdLoadFailed : owner_.InterstitialLoadFailed)
                    .Raise("LoadFailed", unitId, HouseAdOptions::kNoFillErrorCode);
            });
            return;
        }
        unit.ready = true;
        NotifyLocked([this, format, unitId] {
            (format == Format::Rewarded ? owner_.RewardedAdLoaded : owner_.InterstitialLoaded)
                .Raise("Loaded", unitId);
        });
    }

    // Builds the full-screen ad in the persistent scene and starts its countdown. The caller must
    // be on the main thread, must not hold the mutex and must have checked that no ad is showing.
    void OpenOverlay(Format format, const std::string& unitId, const std::string& placement) {
        auto& runtime = Engine::Runtime::Current();
        auto& root = runtime.scenes().persistentScene().CreateObject("HouseAd");
        root.AddComponent<Engine::Canvas>().SetSortingOrder(kOverlaySortingOrder);
        auto& backdrop = Stretched(root, "Backdrop");
        // Catches every tap, so the game underneath is not played while the ad runs.
        backdrop.AddComponent<Engine::Image>().SetColor(Engine::Color(0.08f, 0.1f, 0.16f, 0.96f));
        const bool rewarded = format == Format::Rewarded;
        // Scales the layout by the screen's shorter side, in either orientation. At 1440 by 2560
        // the unit is about 1.33, so a width of 900 becomes about 1200 pixels.
        const float unit =
            static_cast<float>(std::min(runtime.screen().width, runtime.screen().height)) / 1080.f;
        AddText(Placed(root, "Title", Engine::Vector2(0.5f, 0.62f), Engine::Vector2(900.f, 160.f) * unit),
                rewarded ? "Jetfall: watch to earn your reward" : "Jetfall: thanks for playing",
                static_cast<int>(56 * unit));
        AddText(Placed(root, "Placement", Engine::Vector2(0.5f, 0.55f), Engine::Vector2(900.f, 80.f) * unit),
                placement, static_cast<int>(36 * unit));
        auto& countdown = AddText(
            Placed(root, "Countdown", Engine::Vector2(0.5f, 0.45f), Engine::Vector2(900.f, 120.f) * unit), "",
            static_cast<int>(64 * unit));
        auto& close =
            Placed(root, "Close", Engine::Vector2(0.5f, 0.3f), Engine::Vector2(420.f, 140.f) * unit);
        close.AddComponent<Engine::Image>().SetColor(Engine::Color(0.95f, 0.6f, 0.1f, 1.f));
        std::weak_ptr<Impl> weak = weak_from_this();
        close.AddComponent<Engine::Button>().onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->PressClose();
        });
        AddText(Stretched(close, "Label"), "Close", static_cast<int>(56 * unit));
        // Hidden until UpdateOverlay finds the countdown over.
        close.SetActive(false);
        const float seconds = rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
        overlay_ =
            Overlay{format,     unitId, runtime.time().realtimeSinceStartup + seconds, false, -1, &root,
                    &countdown, &close};
        // Fills in the countdown at once rather than leaving it blank until the next Pump.
        UpdateOverlay(runtime.time().realtimeSinceStartup);
    }

    void UpdateOverlay(double now) {
        if (!overlay_.root) return;
        const double remaining = overlay_.endsAt - now;
        if (remaining > 0.0) {
            // Rounded up, so 2.3 seconds left reads 3 and 0.2 reads 1, and zero is not shown while
            // time remains. The text is set again only when this whole number changes.
            const int seconds = static_cast<int>(std::ceil(remaining));
            if (seconds != overlay_.shownSeconds && overlay_.countdown) {
                overlay_.shownSeconds = seconds;
                overlay_.countdown->SetText(std::to_string(seconds) + " s");
            }
            return;
        }
        // Runs once per ad, in the first update after the time is up; later updates find the flag
        // set and leave the UI alone.
        if (!overlay_.countdownOver) {
            overlay_.countdownOver = true;
            if (overlay_.countdown) overlay_.countdown->SetText("");
            if (overlay_.closeButton) overlay_.closeButton->SetActive(true);
        }
        if (options_.autoClose) CloseOverlay();
    }

    void CloseOverlay() {
        // The state is moved out and reset before the object is destroyed, so from here on no ad
        // counts as showing and a second close has nothing to act on.
        Overlay closed = std::move(overlay_);
        overlay_ = Overlay{};
        if (closed.root) Engine::Runtime::Current().Destroy(*closed.root);
        const Format format = closed.format;
        const std::string unitId = closed.unitId;
        // The reward is queued ahead of Hidden, so listeners learn of it before they are told that
        // the ad is gone.
        if (format == Format::Rewarded && closed.countdownOver) {
            Notify([this, unitId] { owner_.RewardedAdReceivedReward.Raise("ReceivedReward", unitId); });
        }
        Notify([this, format, unitId] {
            (format == Format::Rewarded ? owner_.RewardedAdHidden : owner_.InterstitialHidden)
                .Raise("Hidden", unitId);
        });
    }

    // Once a frame on the main thread: the timers that are due, the overlay's countdown, then the
    // delivery of what became due, waited for so that the frame's outcome does not depend on the
    // SDK thread's timing.
    void Pump() {
        const double now = Engine::Runtime::Current().time().realtimeSinceStartup;
        std::vector<Timer> due;
        {
            // Due timers are moved out under the lock but run after it is released, because their
            // actions take the same mutex. A timer that an action adds waits for a later frame.
            std::lock_guard lock(mutex_);
            now_ = now;
            for (auto it = timers_.begin(); it != timers_.end();) {
                if (it->due <= now) {
                    due.push_back(std::move(*it));
                    it = timers_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // The list is in order of request, not of due time. A timer due at 5.0 has to run before
        // one due at 6.0 that was requested earlier.
        std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (auto& timer : due) Engine::Guarded("Ad SDK", "timer", [&] { timer.action(*this); });
        Engine::Guarded("Ad SDK", "ad overlay", [&] { UpdateOverlay(now); });
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            // Takes the whole outbox in one step; what handlers queue during the delivery goes out
            // with the next frame.
            batch.swap(outbox_);
        }
        // Called without the mutex: the main thread waits here while handlers run on the SDK
        // thread, and a handler calling Load or IsReady needs that lock. Handlers must not wait
        // for the main thread, or both would stand still.
        thread_.Deliver(std::move(batch));
    }

    HouseAdMediation& owner_;
    // Fixed for the object's lifetime, so it is read without the lock.
    const HouseAdOptions options_;
    const std::thread::id mainThread_;
    // Guards the fields from key_ to outbox_. The overlay and banner below are not covered by it
    // and rely on main-thread use.
    mutable std::mutex mutex_;
    std::string key_;
    bool initializeRequested_ = false;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    std::map<std::pair<Format, std::string>, Unit> units_;
    std::pair<Format, std::string> lookup_{};
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> outbox_;
    Overlay overlay_;
    Banner banner_;
    int hookId_ = 0;
    std::uintptr_t hookRuntime_ = 0;  // which runtime holds the hook; compared, never followed
    // Declared last so that it is destroyed first: its destructor joins the worker while the
    // members above still exist.
    SdkThread thread_;
};

HouseAdMediation::HouseAdMediation(HouseAdOptions options) : impl_(std::make_shared<Impl>(*this, options)) {
    impl_->Attach();
}

HouseAdMediation::~HouseAdMediation() { impl_->Detach(); }

void HouseAdMediation::SetSdkKey(const std::string& sdkKey) { impl_->SetKey(sdkKey); }
void HouseAdMediation::InitializeSdk() { impl_->Initialize(); }
// Both ad kinds share the same code in Impl. The format is part of the unit's key, so one id can
// be used for both without their states mixing.
void HouseAdMediation::LoadInterstitial(const std::string& id) { impl_->Load(Format::Interstitial, id); }
bool HouseAdMediation::IsInterstitialReady(const std::string& id) {
    return impl_->IsReady(Format::Interstitial, id);
}
bool HouseAdMediation::ShowInterstitial(const std::string& id, const std::string& placement) {
    return impl_->Show(Format::Interstitial, id, placement);
}
void HouseAdMediation::LoadRewardedAd(const std::string& id) { impl_->Load(Format::Rewarded, id); }
bool HouseAdMediation::IsRewardedAdReady(const std::string& id) {
    return impl_->IsReady(Format::Rewarded, id);
}
bool HouseAdMediation::ShowRewardedAd(const std::string& id, const std::string& placement) {
    return impl_->Show(Format::Rewarded, id, placement);
}
void HouseAdMediation::CreateBanner(const std::string& id, BannerPosition position) {
    impl_->CreateBanner(id, position);
}
void HouseAdMediation::ShowBanner(const std::string& id) { impl_->SetBannerShown(id, true); }
void HouseAdMediation::HideBanner(const std::string& id) { impl_->SetBannerShown(id, false); }
void HouseAdMediation::SetBannerBackgroundColor(const std::string& id, BannerColor color) {
    impl_->SetBannerColor(id, color);
}
bool HouseAdMediation::IsShowingAd() const { return impl_->IsShowingAd(); }
void HouseAdMediation::PressClose() { impl_->PressClose(); }
bool HouseAdMediation::IsBannerVisible() const { return impl_->IsBannerVisible(); }

}  // namespace Sdk
