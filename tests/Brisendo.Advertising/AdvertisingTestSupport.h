/*
 * Gives the advertising tests a module to run against and a single ordered record of what it did.
 * AdsContext sets up an engine runtime, binds the save services and the doubles, runs the
 * installer and subscribes to the ad signals; Start() then runs the initializer. The provider, the
 * sounds, the signal handlers and AskForAd() all append to one journal, so a test can check the
 * order across them with one list. A loaded ad normally waits in the scripted provider until the
 * test ends it, which is when the asking coroutine can go on.
 */
#pragma once

#include <AsyncTools/Task.h>
#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Advertising/AdInterfaces.h>
#include <Brisendo.Advertising/AdvertisingInstaller.h>
#include <Brisendo.Advertising/IAdDisabler.h>
#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Core/CoroutinerContextView.h>
#include <Brisendo.Saves/SaveRequested.h>
#include <Brisendo.Saves/SaveablesRegistry.h>
#include <Brisendo.Saves/Saver.h>
#include <Brisendo.Sounds/ISounds.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Inject/CommandBinder.h>
#include <Inject/InjectionBinder.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace AdvertisingTests {

using namespace Brisendo::Advertising;

// What happened, in order: signals, sound calls, provider calls and the callers' outcomes.
using Journal = std::vector<std::string>;

// The table follows the order of the enumerators, so a new result has to be added at the same
// position in both. A value beyond the six names is still readable in a failure: 6 becomes
// "AdWatchResult(6)".
inline std::string NameOf(AdWatchResult result) {
    static const char* const names[] = {"Watched",  "Closed",       "NotAvailable",
                                        "Disabled", "NotTimeForAd", "OnCooldown"};
    const auto index = static_cast<std::size_t>(result);
    return index < std::size(names) ? names[index] : "AdWatchResult(" + std::to_string(index) + ")";
}

// An ad provider scripted by the test, behaving as an SDK would: an ad that is not loaded is
// answered NotAvailable at once and never displayed; a displayed ad stays pending until the test
// finishes, fails or drops it.
class ScriptedAdProvider final : public IAdProvider {
public:
    // How the next request for a loaded ad goes.
    enum class Showing { Pending, Throws, AnswersWithoutATask };

    // Only a reference is kept, so the journal has to outlive the provider.
    explicit ScriptedAdProvider(Journal& journal) : journal_(journal) {}

    void Start() override {
        // Counted before the throw, so a start that fails is still seen as an attempt.
        ++starts;
        if (startThrows) throw std::runtime_error("the SDK did not start");
    }
    bool HasRewardedVideos() override {
        // Counts down one failure for each call: set to 2, the first two queries throw and the
        // third answers with rewardedLoaded.
        if (rewardedQueriesThatThrow > 0) {
            --rewardedQueriesThatThrow;
            throw std::runtime_error("the SDK is not ready to answer");
        }
        return rewardedLoaded;
    }
    bool HasInterstitialVideos() override { return interstitialLoaded; }
    bool HasRewardedVideoAndNotCapped(const Placement& placement) override {
        // Queries go to their own list, not to the journal, so tests that compare the whole
        // journal don't depend on how often availability is asked. Capping is not simulated: the
        // answer is the loaded flag, whatever the placement.
        queried.push_back("rewarded " + placement.value_or("<unset>"));
        return rewardedLoaded;
    }
    bool HasInterstitialAndNotCapped(const Placement& placement) override {
        queried.push_back("interstitial " + placement.value_or("<unset>"));
        return interstitialLoaded;
    }
    AdAvailabilityChanged& RewardedAdAvailabilityChanged() override { return rewardedAvailability; }
    AdAvailabilityChanged& InterstitialAdAvailabilityChanged() override { return interstitialAvailability; }
    AsyncTools::Task<AdWatchResult> ShowInterstitialAd(Placement placement) override {
        return Show("interstitial", placement, interstitialLoaded);
    }
    AsyncTools::Task<AdWatchResult> ShowRewardedAd(Placement placement) override {
        return Show("rewarded", placement, rewardedLoaded);
    }
    void ShowBanner() override { bannerVisible = true; }
    void HideBanner() override {
        bannerVisible = false;
        ++bannerHides;
    }

    // The oldest pending ad ends with a result, fails, or is dropped without an answer.
    void Finish(AdWatchResult result) { TakeOldest().SetResult(result); }
    // Lets a test end ads out of order. The source is taken out of the list before its result is
    // set, so a caller that resumes and asks for another ad finds the list already up to date. At
    // least one ad has to be pending, since back() needs an element.
    void FinishNewest(AdWatchResult result) {
        auto source = pending.back();
        pending.pop_back();
        source.SetResult(result);
    }
    void Fail() {
        // The exception comes out of the caller's co_await, where AskForAd() records it as "caller
        // failed: the ad failed to display".
        TakeOldest().SetException(std::make_exception_ptr(std::runtime_error("the ad failed to display")));
    }
    // The source handed back is discarded at once, so neither a result nor an exception is set
    // through it.
    void Drop() { TakeOldest(); }

    bool rewardedLoaded = false;
    bool interstitialLoaded = false;
    // A request does not reset this, so it holds for each later request for a loaded ad until the
    // test changes it.
    Showing showing = Showing::Pending;
    bool startThrows = false;
    int rewardedQueriesThatThrow = 0;
    int starts = 0;
    // Goes up only for ads that became pending; refused, throwing and unloaded requests leave it
    // alone.
    int displayed = 0;
    bool bannerVisible = false;
    int bannerHides = 0;
    std::vector<std::string> queried;
    std::vector<AsyncTools::TaskCompletionSource<AdWatchResult>> pending;
    AdAvailabilityChanged rewardedAvailability;
    AdAvailabilityChanged interstitialAvailability;

private:
    AsyncTools::Task<AdWatchResult> Show(const std::string& kind, const Placement& placement, bool loaded) {
        // Written before any outcome is chosen, so a request that is refused or throws still
        // leaves its "show" entry.
        journal_.push_back("show " + kind + " " + placement.value_or("<unset>"));
        // The loaded flag is looked at before the scripted showing, so Throws and
        // AnswersWithoutATask have no effect on an ad that isn't loaded.
        if (!loaded) return AsyncTools::FromResult(AdWatchResult::NotAvailable);
        if (showing == Showing::Throws) throw std::runtime_error("the SDK refused to show");
        if (showing == Showing::AnswersWithoutATask) return {};
        ++displayed;
        // The source stays in the list while the caller holds its task. Finish() later completes a
        // copy of the source, which relies on copies sharing the same task.
        pending.emplace_back();
        return pending.back().GetTask();
    }
    AsyncTools::TaskCompletionSource<AdWatchResult> TakeOldest() {
        // A test that ends more ads than it started gets a clear error here, where front() on an
        // empty list would be undefined.
        if (pending.empty()) throw std::logic_error("no ad is pending");
        auto source = pending.front();
        pending.erase(pending.begin());
        return source;
    }

    Journal& journal_;
};

// Records the advertiser's calls of the sound service.
class RecordingSounds final : public Brisendo::Sounds::ISounds {
public:
    explicit RecordingSounds(Journal& journal) : journal_(journal) {}

    bool SoundsEnabled() const override { return sounds; }
    void SetSoundsEnabled(bool enabled) override { sounds = enabled; }
    bool MusicEnabled() const override { return music; }
    void SetMusicEnabled(bool enabled) override { music = enabled; }
    void PlayTheme(Engine::AudioClipPtr) override {}
    void PlaySound(Engine::AudioClipPtr, float, float) override {}
    void Mute() override {
        // The entry and the count come before the throw, so a failed mute is still visible to the
        // test. Unmute() has no such switch and does not throw by script.
        journal_.push_back("Mute");
        ++mutes;
        if (muteThrows) throw std::runtime_error("the mixer is gone");
    }
    void Unmute() override {
        journal_.push_back("Unmute");
        ++unmutes;
    }
    void ApplyDefaultSettings(bool, bool) override {}

    bool sounds = true;
    bool music = true;
    bool muteThrows = false;
    int mutes = 0;
    int unmutes = 0;

private:
    Journal& journal_;
};

// The advertising module installed into a context with the real save services, an application
// root that runs routines, a scripted provider and recording sounds (each left out on request).
// Start() runs the module's initializer, as the start-up sequence does.
class AdsContext {
public:
    static constexpr float kFrame = 1.f / 60;

    // Leaving a service out only skips its binding; the provider and sounds objects are created
    // either way, so a test can still bind them itself.
    struct Options {
        bool withProvider = true;
        bool withSounds = true;
    };

    // Delegates because a default argument of Options{} on the other constructor is rejected by
    // common compilers: the nested struct's member initializers are not usable until AdsContext is
    // complete.
    AdsContext() : AdsContext(Options{}) {}
    explicit AdsContext(Options options) {
        runtime.scenes().Register("Loader", [](Engine::Scene&) {});
        runtime.scenes().LoadSceneAsync("Loader");
        // The load is asynchronous, so a frame has to pass before GetSceneByName() can find the
        // scene that will hold the root object.
        runtime.RunFrame(kFrame);
        root = &runtime.scenes()
                    .GetSceneByName("Loader")
                    ->CreateObject("AppRoot")
                    .AddComponent<Brisendo::Core::CoroutinerContextView>();
        runtime.RunFrame(kFrame);

        binder.Bind<Brisendo::Saves::SaveRequested>().ToSingleton();
        binder.Bind<Brisendo::Saves::ISaveablesRegistry>()
            .To<Brisendo::Saves::SaveablesRegistry>()
            .ToSingleton();
        binder.Bind<Brisendo::Saves::ISaver>().To<Brisendo::Saves::Saver>().ToSingleton();
        // Bound by reference to the component created above, so the binding is only good while the
        // runtime and its scene live.
        binder.Bind<Brisendo::Core::ICoroutineProvider>().ToValue(
            static_cast<Brisendo::Core::ICoroutineProvider&>(*root));
        if (options.withProvider) binder.Bind<IAdProvider>().ToValue(provider);
        if (options.withSounds) binder.Bind<Brisendo::Sounds::ISounds>().ToValue(sounds);
        // Comes after the bindings above, so the module finds the provider and the sounds, if any,
        // already bound when it installs.
        installer.ContextInstaller()->ExecuteAfterBind(binder, commands);
        // Has to follow the installer, which binds the signals, and runs before Start() so that
        // signals raised during the start reach the journal too.
        Listen();
    }

    void Start() {
        initializer = installer.LogicInitializer();
        // The installer hands out the initializer, not the binder, so its dependencies have to be
        // filled in before Prepare() uses them.
        binder.Inject(*initializer);
        initializer->Prepare();
    }
    std::shared_ptr<IAdvertiser> advertiser() { return binder.GetInstance<IAdvertiser>(); }
    std::shared_ptr<IAdDisabler> disabler() { return binder.GetInstance<IAdDisabler>(); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }

    // The order of these members matters. The journal comes first because the provider and the
    // sounds keep references to it, the binder comes before the commands built on it, and
    // destruction runs the other way, so the journal goes last.
    Journal journal;
    std::shared_ptr<ScriptedAdProvider> provider = std::make_shared<ScriptedAdProvider>(journal);
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>(journal);
    Engine::Runtime runtime;
    Brisendo::Core::CoroutinerContextView* root = nullptr;
    Inject::InjectionBinder binder;
    Inject::CommandBinder commands{binder};
    AdvertisingInstaller installer;
    std::shared_ptr<Brisendo::Core::IModuleInitializer> initializer;

private:
    void Listen() {
        auto& b = binder;
        // The handlers capture this, so the context must stay where it was constructed while they
        // are subscribed.
        subscriptions.push_back(
            b.GetInstance<RewardedAdRequested>()->Subscribe([this](bool available, std::string placement) {
                journal.push_back("rewarded requested(" + std::string(available ? "true" : "false") + ", " +
                                  placement + ")");
            }));
        subscriptions.push_back(b.GetInstance<RewardedAdStarted>()->Subscribe(
            [this](std::string placement) { journal.push_back("rewarded started(" + placement + ")"); }));
        subscriptions.push_back(b.GetInstance<RewardedAdWatched>()->Subscribe(
            [this](AdWatchResult result, std::string placement) {
                journal.push_back("rewarded watched(" + NameOf(result) + ", " + placement + ")");
            }));
        subscriptions.push_back(b.GetInstance<InterstitialAdRequested>()->Subscribe(
            [this](bool available, std::string placement) {
                journal.push_back("interstitial requested(" + std::string(available ? "true" : "false") +
                                  ", " + placement + ")");
            }));
        subscriptions.push_back(b.GetInstance<InterstitialAdStarted>()->Subscribe(
            [this](std::string placement) { journal.push_back("interstitial started(" + placement + ")"); }));
        subscriptions.push_back(b.GetInstance<InterstitialAdWatched>()->Subscribe(
            [this](AdWatchResult result, std::string placement) {
                journal.push_back("interstitial watched(" + NameOf(result) + ", " + placement + ")");
            }));
    }
    // Declared last and so destroyed first, before the journal that the handlers write to.
    std::vector<Inject::Subscription> subscriptions;
};

enum class AdKind { Rewarded, Interstitial };

inline const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

// Game code asking for an ad and waiting for it; what it gets goes into the journal.
inline AsyncTools::Task<void> AskForAd(std::shared_ptr<IAdvertiser> advertiser, AdKind kind,
                                       Placement placement, Journal& journal) {
    // The request is made outside the try, so only a failure of the awaited ad is written as
    // "caller failed"; an exception thrown by the Show call itself is not. The advertiser is held
    // by value and lives as long as the coroutine, but the journal is a reference and has to
    // outlive it.
    AsyncTools::Task<AdWatchResult> ad;
    if (kind == AdKind::Rewarded) {
        ad = advertiser->ShowRewardedAd(std::move(placement));
    } else {
        ad = advertiser->ShowInterstitialAd(std::move(placement));
    }
    try {
        const AdWatchResult result = co_await ad;
        journal.push_back("caller got " + NameOf(result));
    } catch (const std::exception& error) {
        journal.push_back(std::string("caller failed: ") + error.what());
    }
}

}  // namespace AdvertisingTests
