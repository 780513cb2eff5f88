/*
 * Shows the outcome of a run, offers a rewarded video that triples the earnings, pays them out and
 * restarts the game. Prepare works out the earnings; the video and collect buttons then exclude
 * each other through isWatchingAd_ and isCollected_. Collecting pays, announces the totals and,
 * after a short delay, closes the window, with an interstitial first if one is due. The restart
 * itself is sent from OnDestroy. Callbacks and ad routines hold an Engine::Ref and test it,
 * because the window may be gone by the time they run.
 */
#include <AsyncTools/Task.h>
#include <Brisendo.Currencies/AmountExt.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Currencies/Money.h>
#include <Brisendo.Rewards/CurrencyReward.h>
#include <Brisendo.Utils/TextFormat.h>
#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Inject/InjectionBinder.h>
#include <Tween/Tween.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace Game::Proto::Shared {

using Brisendo::Advertising::AdWatchResult;
using Brisendo::Currencies::Amount;

namespace {

const char* NameOf(AdWatchResult result) {
    switch (result) {
        case AdWatchResult::Watched: return "Watched";
        case AdWatchResult::Closed: return "Closed";
        case AdWatchResult::NotAvailable: return "NotAvailable";
        case AdWatchResult::Disabled: return "Disabled";
        case AdWatchResult::NotTimeForAd: return "NotTimeForAd";
        case AdWatchResult::OnCooldown: return "OnCooldown";
    }
    // A value with no case above still gets a text, so the log line never receives a null pointer.
    return "Unknown";
}

std::string TwoDecimals(float value) {
    char text[64];
    // The largest float has 39 digits before the point, so 64 characters hold any value with its
    // sign, two decimals and the terminator.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Waits for an ad without keeping the window: it may be gone when the ad ends. An error from the
// advertiser counts as an ad that was not watched.
AsyncTools::Task<AdWatchResult> Outcome(AsyncTools::Task<AdWatchResult> ad) {
    try {
        co_return co_await ad;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("ResultsWindow: the ad failed: ") + error.what());
    } catch (...) {
        Engine::Log::Error("ResultsWindow: the ad failed");
    }
    co_return AdWatchResult::Closed;
}

}  // namespace

// The two ad steps, as routines that outlive the call that started them.
struct ResultsWindowSteps {
    // The parameters are taken by value so that they live in the coroutine's own frame; references
    // would dangle once OnTripleReward returns.
    static AsyncTools::Task<void> Triple(Engine::Ref<ResultsWindow> window, AsyncTools::Task<AdWatchResult> ad) {
        const AdWatchResult result = co_await Outcome(std::move(ad));
        if (window) window->FinishTriple(result);
    }
    static AsyncTools::Task<void> Interstitial(Engine::Ref<ResultsWindow> window, AsyncTools::Task<AdWatchResult> ad,
                                               std::shared_ptr<SessionTemporaryData> session) {
        const AdWatchResult result = co_await Outcome(std::move(ad));
        // The session is held separately from the window so that a watched ad is recorded even if
        // the window has gone meanwhile.
        if (result == AdWatchResult::Watched) session->WatchedInterstitial = true;
        if (window) window->Close();
    }
};

void ResultsWindow::InjectFrom(Inject::InjectionBinder& binder) {
    WindowOf<ResultWindowOptions>::InjectFrom(binder);
    restartGame_ = binder.GetInstance<Game::Flow::RestartGame>();
    earningsCollected_ = binder.GetInstance<EarningsCollected>();
    playerStats_ = binder.GetInstance<PlayerStats>();
    advertiser_ = binder.GetInstance<Brisendo::Advertising::IAdvertiser>();
    rewarder_ = binder.GetInstance<Brisendo::Rewards::IRewarder>();
    session_ = binder.GetInstance<SessionTemporaryData>();
    interstitialConfig_ = binder.GetInstance<Brisendo::Advertising::InterstitialConfig>();
    levelFader_.Fill(binder);
}

// OnDestroy looks at closed_ to decide on a restart, so the listener is attached at creation,
// before the window can be closed.
void ResultsWindow::OnCreated() {
    Engine::Ref<ResultsWindow> self(this);
    Closed.AddListener([self] {
        if (self) self->closed_ = true;
    });
}

void ResultsWindow::Start() {
    Engine::Ref<ResultsWindow> self(this);
    if (tripleEarningsButton) {
        tripleEarningsButton->onClick.AddListener([self] {
            if (self) self->OnTripleReward();
        });
    }
    if (collectButton) {
        collectButton->onClick.AddListener([self] {
            if (self) self->OnCollect();
        });
    }
}

void ResultsWindow::Prepare() {
    if (newBestFloorIndicator) newBestFloorIndicator->SetActive(Options->isNewBest);
    Amount damage = Options->damageDealt;
    float factor = Options->multiplier;
    // One NaN or infinity would spread through every sum below and into the payout.
    if (!std::isfinite(damage.Value()) || !std::isfinite(factor)) {
        Engine::Log::Error("ResultsWindow: the run's results are not numbers; it shows no earnings");
        damage = 0;
        factor = 1.f;
        // Written back because OnCollect reads the options again and must work from the same
        // numbers as the labels.
        Options->damageDealt = damage;
        Options->multiplier = factor;
    }
    // This equals damage times factor, written as the damage plus its bonus: 100 at factor 1.5
    // gives 100 + 100 * 0.5 = 150.
    EarningForGame = damage + damage * (static_cast<double>(factor) - 1.0);
    if (floorsDestroyed) floorsDestroyed->SetText(std::to_string(Options->floorsDestroyed));
    if (damageDealt) damageDealt->SetText(damage.ToString());
    if (multiplier) multiplier->SetText("X" + TwoDecimals(factor));
    if (totalEarnings) totalEarnings->SetText(TotalEarnings().ToString());
    SetTripleShown(advertiser_->HasRewardedVideoAndNotCapped(std::string(kTriplePlacement)));
}

void ResultsWindow::SetTripleShown(bool shown) {
    if (tripleEarningsButton) tripleEarningsButton->sceneObject().SetActive(shown);
}

void ResultsWindow::OnTripleReward() {
    // A press after collecting, or while a video is still pending, is ignored; otherwise a second
    // ad could be started or an amount already paid could change.
    if (isCollected_ || isWatchingAd_) return;
    isWatchingAd_ = true;
    AsyncTools::Task<AdWatchResult> ad;
    try {
        ad = advertiser_->ShowRewardedAd(std::string(kTriplePlacement));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("ResultsWindow: the rewarded video could not be asked for: ") + error.what());
        // No routine was started that could report back, so the failure is finished here. Without
        // this isWatchingAd_ would stay set and both buttons would ignore further presses.
        FinishTriple(AdWatchResult::Closed);
        return;
    }
    ResultsWindowSteps::Triple(Engine::Ref<ResultsWindow>(this), std::move(ad));
}

void ResultsWindow::FinishTriple(AdWatchResult result) {
    Engine::Log::Info(Brisendo::Utils::FormatText("Ad Result: {0}", {NameOf(result)}));
    if (result == AdWatchResult::Watched) {
        // The video's share is twice the run's earnings and is kept beside them: 150 earned adds
        // 300, which makes 450 together.
        EarningForAd = EarningForGame * 2.0;
        if (totalEarnings) {
            totalEarnings->SetText(TotalEarnings().ToString());
            // Earlier tweens on the label are ended first, so that two of them do not drive its
            // scale at once.
            Tween::Kill(totalEarnings->transform(), true);
            Tween::DoPunchScale(totalEarnings->transform(), {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1.f).SetUpdate(true);
        }
        SetTripleShown(false);
        isRewardedVideoWatched_ = true;
    } else {
        // Starts as false so that a query that fails hides the button instead of offering a video
        // that may not exist.
        bool available = false;
        Engine::Guarded(sceneObject().name(), "HasRewardedVideoAndNotCapped", [&] {
            available = advertiser_->HasRewardedVideoAndNotCapped(std::string(kTriplePlacement));
        });
        SetTripleShown(available);
    }
    // Cleared on every outcome, which lets the player collect, or try the video again if the
    // button is still shown.
    isWatchingAd_ = false;
}

void ResultsWindow::OnCollect() {
    if (isCollected_ || isWatchingAd_) return;
    // Set before anything is paid, so a second press during the closing delay cannot pay twice.
    isCollected_ = true;
    const Amount damage = Options ? Options->damageDealt : Amount(0);
    const float factor = Options ? Options->multiplier : 1.f;
    // Only the part above the damage is paid here: a total of 150 on 100 damage gives a reward of
    // 50. With factor 1 and no video nothing is left to pay, and the shorter delay applies.
    const Amount extra = TotalEarnings() - damage;
    float delay = 0.25f;
    if (extra > 0) {
        delay = 0.75f;
        const std::string info = Brisendo::Utils::FormatText(
            "Level_complete_multiplier_{0}", {Brisendo::Utils::ToFormatArgument(factor)});
        auto reward = std::make_shared<Brisendo::Rewards::CurrencyReward>(
            Brisendo::Currencies::Money(Brisendo::Currencies::Coins::Instance(), extra), info, false);
        // Guarded so that a failing reward does not stop the steps below, which close the window.
        Engine::Guarded(sceneObject().name(), "GiveReward", [&] { rewarder_->GiveReward(reward); });
    }
    Engine::Ref<ResultsWindow> self(this);
    // Scheduled before the dispatch below, so a listener that throws cannot leave the window open
    // with its buttons already dead.
    Tween::DelayedCall(
        delay,
        [self] {
            if (self) self->CloseAfterCollect();
        },
        true)
        .SetTarget(sceneObject());
    earningsCollected_->Dispatch(Brisendo::Currencies::AmountExt::ToInt(TotalEarnings()),
                                 Brisendo::Currencies::AmountExt::ToInt(EarningForGame), EarningForAd != 0);
}

// Interstitial pacing: the rule is the window's own until the advertising module offers one.
bool ResultsWindow::InterstitialDue() {
    // Three conditions must hold: enough attempts so far, no rewarded video watched in this
    // window, and an interstitial ready to show. The advertiser is asked last, only when the first
    // two allow an ad.
    return playerStats_->AttemptsCount >= interstitialConfig_->General.AttemptNumberToShowAd &&
           !isRewardedVideoWatched_ &&
           advertiser_->HasInterstitialAndNotCapped(std::string(kInterstitialPlacement));
}

void ResultsWindow::CloseAfterCollect() {
    // If the check itself fails, due stays false and the window closes without an ad.
    bool due = false;
    Engine::Guarded(sceneObject().name(), "InterstitialDue", [&] { due = InterstitialDue(); });
    if (!due) {
        Close();
        return;
    }
    AsyncTools::Task<AdWatchResult> ad;
    try {
        ad = advertiser_->ShowInterstitialAd(std::string(kInterstitialPlacement));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("ResultsWindow: the interstitial could not be asked for: ") + error.what());
        // With no ad routine running, nothing else would close the window.
        Close();
        return;
    }
    ResultsWindowSteps::Interstitial(Engine::Ref<ResultsWindow>(this), std::move(ad), session_);
}

// Only a window that has closed restarts the game: one destroyed with its scene (or with the
// program) does not.
void ResultsWindow::OnDestroy() {
    if (!closed_) return;
    // Copied into a local because the fade can end after this window is destroyed; the callback
    // must not reach for its members.
    auto restart = restartGame_;
    const bool faded = Engine::Guarded(sceneObject().name(), "LevelFader.FadeIn", [&] {
        levelFader_.Value()->FadeIn([restart] { restart->Dispatch(); });
    });
    // Without a fader the game still goes on.
    if (!faded) restart->Dispatch();
}

}  // namespace Game::Proto::Shared
