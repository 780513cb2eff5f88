/*
 * Plays the game through its pointer input, one decision per frame. BeforeFrame calls Step, which
 * finishes a pending tap, checks for a stall, waits until the game has started and then acts for
 * the current phase. A run goes from the start screen through starting, running and results back
 * to the start screen, where it is reported and the next one begins. Signal handlers fill in the
 * current run's record along the way, and once finished_ is set no further input is sent.
 */
#include <App/Bot.h>
#include <App/BotUpgrades.h>

#include <Brisendo.Advertising/Signals.h>
#include <Brisendo.Core/AppContext.h>
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Currencies/Coins.h>
#include <Brisendo.Wallet/IWallet.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/RectTransform.h>
#include <Game.Flow/GameStartedAwaiter.h>
#include <Game.Proto.One/CharacterController.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Game.Proto.Shared/JetpackBooster.h>
#include <Game.Proto.Shared/LevelFader.h>
#include <Game.Proto.Shared/PlayerStats.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto.Shared/SceneMarkers.h>
#include <Game.Proto.Shared/StartGameWindow.h>

#include <cmath>

namespace App {

namespace {

using namespace Game::Proto::Shared;
using Game::Proto::One::CharacterController;
using CharState = CharacterController::CharState;

// The jetpack fires again once the tank has refilled to this share of its size.
constexpr float kRefireShare = 0.25f;

// The table is indexed by the numeric value of Phase without a bounds check, so a phase that is
// added or moved needs the same change here.
const char* PhaseName(int phase) {
    static const char* const names[] = {"starting the game", "waiting for the start screen", "starting a run",
                                        "playing a run",     "on the results window",        "waiting for the next run",
                                        "switching to the triple-jump game"};
    return names[phase];
}


bool Usable(const Engine::Button& button) {
    return button.sceneObject().activeInHierarchy() && button.isActiveAndEnabled() && button.IsInteractable();
}

double Coins(Inject::InjectionBinder& context) {
    return context.GetInstance<Brisendo::Wallet::IWallet>()->GetAmountOf(Brisendo::Currencies::Coins::Instance()).Value();
}

}  // namespace

// Without a requested count the bot plays one run. The report is built first and throws if its
// file cannot be opened, so that error appears before play begins.
Bot::Bot(const HostOptions& options, std::ostream& console)
    : report_(console, options.report), runsWanted_(options.autoplayRuns.value_or(1)), skill_(options.skill),
      tripleJump_(options.tripleJump) {
    // Apart from the game's numbers, yet decided by the same seed.
    random_.InitState(static_cast<std::uint64_t>(options.seed ^ 0x5eed0b07u));
}

// An exception from the game's objects or from the report ends the bot with a failure message
// instead of leaving the frame loop.
void Bot::BeforeFrame(Engine::Runtime& runtime, long frame) {
    if (finished_) return;
    try {
        Step(runtime, frame);
    } catch (const std::exception& error) {
        Fail(std::string("the bot could not read the game: ") + error.what());
    }
}

void Bot::Fail(const std::string& why) {
    failure_ = why;
    finished_ = true;
}

// Restarting the frame count here gives the new phase its own full stall allowance.
void Bot::EnterPhase(Phase phase) {
    phase_ = phase;
    phaseFrames_ = 0;
}

// The summary is written even after a failure, so the runs completed before it still count. The
// result is 0 for success and 1 for failure.
int Bot::Conclude() {
    report_.Finish();
    if (failure_.empty()) return 0;
    std::cerr << "jetfall: " << failure_ << '\n';
    return 1;
}

// The position is kept because Release lifts the pointer at the same place, which lets a press and
// its release land on one button.
void Bot::Press(Engine::Runtime& runtime, Engine::Vector2 at) {
    runtime.input().QueuePointer(true, at);
    held_ = true;
    pointer_ = at;
}

void Bot::Release(Engine::Runtime& runtime) {
    runtime.input().QueuePointer(false, pointer_);
    held_ = false;
}

// Only the press is sent now. The next Step sends the release and does nothing else that frame, so
// callers must not queue other input after a tap.
void Bot::Tap(Engine::Runtime& runtime, Engine::Vector2 at) {
    Press(runtime, at);
    releaseNext_ = true;
}

// Aims at the centre: a button at x 100 with width 40 is tapped at x 120.
void Bot::TapButton(Engine::Runtime& runtime, const Engine::Button& button) {
    const Engine::Rect rect = button.rectTransform().GetScreenRect();
    Tap(runtime, {rect.x + rect.width / 2.f, rect.y + rect.height / 2.f});
}

void Bot::Step(Engine::Runtime& runtime, long frame) {
    // A hand changes the pointer once a frame: the release of a tap is this frame's input.
    if (releaseNext_) {
        releaseNext_ = false;
        Release(runtime);
        return;
    }
    // Counted before the game is looked up, so a game that never finishes starting also ends in a
    // failure. Frames spent on the release of a tap are not counted.
    if (++phaseFrames_ > kStallFrames) {
        Fail(std::string("the game made no progress for five minutes of play while ") + PhaseName(static_cast<int>(phase_)));
        return;
    }
    // Until the root, its context and the started flag are there, the frame is skipped and the
    // phase stays as it is.
    auto* root = root_.Find(runtime);
    Inject::InjectionBinder* context = root != nullptr && root->context() != nullptr ? &root->context()->injectionBinder() : nullptr;
    if (context == nullptr || !context->GetInstance<Game::Flow::GameStartedAwaiter>()->gameStarted()) return;
    if (!subscribed_) Subscribe(*context);
    switch (phase_) {
        case Phase::Booting:
            EnterPhase(Phase::AtStart);
            [[fallthrough]];
        case Phase::AtStart:
            AtStart(runtime, *context, frame);
            break;
        case Phase::Starting:
            // The StartGame signal confirms the tap. Without it, after 120 frames the bot returns
            // to the start screen and sets up the run afresh.
            if (startSeen_) {
                EnterPhase(Phase::Running);
            } else if (phaseFrames_ > 120) {
                // The tap did not start the run (the screen was still settling): look again.
                EnterPhase(Phase::AtStart);
            }
            break;
        case Phase::Running:
            Running(runtime, *context);
            break;
        case Phase::Results:
            Results(runtime, frame);
            break;
        case Phase::Restarting:
            // The run is closed when the next start screen is usable, so the coin balance is read
            // there and not while the results window is open.
            if (StartScreenReady(runtime)) FinishRun(*context, frame);
            break;
        case Phase::Switching:
            Switching(runtime, frame);
            break;
    }
}

// Called once, when the game has started. The handlers capture this and write to current_, so
// whatever they hear goes to the run then in progress. Upgrades are counted apart, because they
// are bought before AtStart replaces current_ with a new record.
void Bot::Subscribe(Inject::InjectionBinder& context) {
    subscribed_ = true;
    subscriptions_.push_back(context.GetInstance<StartGame>()->Subscribe([this] { startSeen_ = true; }));
    subscriptions_.push_back(context.GetInstance<StatsUpgraded>()->Subscribe(
        [this](PlayerUpgrade, std::int32_t, Brisendo::Currencies::Amount) { ++upgradesBought_; }));
    subscriptions_.push_back(context.GetInstance<CharacterJumped>()->Subscribe([this](std::string label) { current_.jump = label; }));
    subscriptions_.push_back(context.GetInstance<FloorDestroyed>()->Subscribe([this](std::int32_t, std::int32_t) { ++current_.floors; }));
    using Brisendo::Advertising::AdWatchResult;
    subscriptions_.push_back(context.GetInstance<Brisendo::Advertising::RewardedAdWatched>()->Subscribe(
        [this](AdWatchResult result, const std::string& placement) {
            if (result == AdWatchResult::Watched && placement == ResultsWindow::kTriplePlacement) current_.tripled = true;
        }));
    subscriptions_.push_back(context.GetInstance<Brisendo::Advertising::InterstitialAdWatched>()->Subscribe(
        [this](AdWatchResult result, const std::string&) {
            if (result == AdWatchResult::Watched) current_.interstitial = true;
        }));
}

bool Bot::StartScreenReady(Engine::Runtime& runtime) {
    auto* window = startWindow_.Find(runtime);
    if (window == nullptr || window->isClosing() || !window->startButton || !Usable(*window->startButton)) return false;
    // While the fader covers the screen the button cannot be seen, let alone tapped.
    auto* fader = fader_.Find(runtime);
    return fader == nullptr || fader->Opacity() <= 0.f;
}

void Bot::AtStart(Engine::Runtime& runtime, Inject::InjectionBinder& context, long frame) {
    if (!StartScreenReady(runtime)) {
        readyFrames_ = 0;
        return;
    }
    // Counts ready frames in a row; a single frame that is not ready starts the wait again.
    if (++readyFrames_ < kReactionFrames) return;
    if (tripleJump_ && !InTripleJumpScene(runtime)) {
        SwitchToTripleJump(context);
        return;
    }
    // A few purchases at most per visit: a tap that buys nothing must not hold the run back.
    if (purchaseTaps_ < kPurchaseTapsPerVisit) {
        if (Engine::Button* upgrade = TryBuyUpgrade(runtime, context)) {
            TapButton(runtime, *upgrade);
            ++purchaseTaps_;
            // The wait starts over after a purchase, so the next tap is decided after the screen
            // has been ready for a while again.
            readyFrames_ = 0;
            return;
        }
    }
    // A new run from here on; the upgrades bought before it count for it.
    current_ = BotRunResult{};
    current_.upgrades = upgradesBought_;
    upgradesBought_ = 0;
    purchaseTaps_ = 0;
    current_.run = static_cast<int>(report_.runs().size()) + 1;
    // Read after the purchases, so money spent on upgrades does not lower the run's earnings.
    coinsAtStart_ = Coins(context);
    startFrame_ = frame;
    startSeen_ = false;
    aimed_ = false;
    tappedToJump_ = false;
    stillFrames_ = 0;
    tripleDecided_ = false;
    nextCollectTry_ = 0;
    // No jump has this number, so the first one in the triple-jump game is seen as new and gets
    // its own aim.
    aimedJump_ = -1;
    readyFrames_ = 0;
    // The window is known to exist: StartScreenReady found it and its button earlier in this same
    // call.
    TapButton(runtime, *startWindow_.Find(runtime)->startButton);
    EnterPhase(Phase::Starting);
}

void Bot::Running(Engine::Runtime& runtime, Inject::InjectionBinder& context) {
    if (tripleJump_) {
        RunningTriple(runtime, context);
        return;
    }
    auto* character = character_.Find(runtime);
    if (character == nullptr) return;
    switch (character->state()) {
        case CharState::Idle:
            break;
        case CharState::WaitForJump:
            Aim(runtime, context, *character);
            break;
        case CharState::Jumping1:
        case CharState::JumpedOver:
            Boost(runtime, context, character->GetComponent<Game::Proto::One::TheGuy>());
            break;
        case CharState::Finished:
            // Replaces the label the CharacterJumped signal may have stored, so a failed jump is
            // reported as such.
            if (context.GetInstance<IGameBalance>()->FailedJump()) current_.jump = "Failed";
            // The jetpack may still be held down when the run ends; letting go keeps that press
            // from lasting into the results window.
            if (held_) Release(runtime);
            EnterPhase(Phase::Results);
            break;
    }
}

// The first call chooses the target and notes the position; later calls compare positions from
// frame to frame. With the mark at 10, the fail line at 14 and skill 0.5, the target lies between
// 8 and 12.4. With skill 0 it lies between 6 and 14.8, so the latest aims pass the fail line.
void Bot::Aim(Engine::Runtime& runtime, Inject::InjectionBinder& context, CharacterController& character) {
    const float x = character.sceneObject().transform().position().x;
    auto* markView = markView_.Find(runtime);
    auto* failView = failView_.Find(runtime);
    if (markView == nullptr || failView == nullptr) return;
    const float mark = markView->sceneObject().transform().position().x;
    if (!aimed_) {
        // Skill 1 aims at the mark; less skill spreads the aim from as far before the mark as the
        // fail line lies after it to a little past the fail line (late: the jump fails).
        const float span = std::max(failView->sceneObject().transform().position().x - mark, 0.5f);
        target_ = mark + (1.f - skill_) * random_.Range(-1.f, 1.2f) * span;
        aimed_ = true;
        lastX_ = x;
        return;
    }
    if (tappedToJump_) {
        // The tap was not taken (on the very first run one far before the mark is not): aim at the mark.
        tappedToJump_ = false;
        target_ = mark;
    }
    TapNearTarget(runtime, context, x);
}

// With steps of 0.2 and a target of 10, x = 9.85 waits, because the next step gets closer, and x =
// 9.95 taps. A target already passed counts as nearest at once, so a late retry taps without
// delay. It needs lastX_ from the previous frame, which is why the callers set it before their
// first call.
void Bot::TapNearTarget(Engine::Runtime& runtime, Inject::InjectionBinder& context, float x) {
    const float step = x - lastX_;
    lastX_ = x;
    stillFrames_ = std::fabs(step) < 1e-5f ? stillFrames_ + 1 : 0;
    // The frame nearest the target: the next step would take the character further from it.
    const bool nearest = step > 0.f && std::fabs(x - target_) <= std::fabs(x + step - target_);
    // A tutorial hint stops time until the tap it asks for.
    const bool hintWaits = stillFrames_ >= 3 && context.GetInstance<ITutorial>()->IsAnyTutorialPlaying();
    if ((nearest || hintWaits) && !held_) {
        Tap(runtime, kPlayPoint);
        tappedToJump_ = true;
    }
}

// Holds the jetpack until the tank is empty, then lets it refill before pressing again. With a
// tank of 8 it fires down to 0 and resumes at 2; without that gap it would press and release on
// nearly every frame. While a hint is playing, press and release alternate from frame to frame.
void Bot::Boost(Engine::Runtime& runtime, Inject::InjectionBinder& context, Game::Proto::One::TheGuy* guy) {
    // A hint during the fall waits for a fresh press: let go, then press.
    if (context.GetInstance<ITutorial>()->IsAnyTutorialPlaying()) {
        if (held_) {
            Release(runtime);
        } else {
            Press(runtime, kPlayPoint);
        }
        return;
    }
    auto booster = context.GetInstance<JetpackBooster>();
    // Lets go as soon as the character stops moving or the booster is off, so that a new press is
    // made once flight is possible again.
    if (guy == nullptr || !guy->isMoving() || !booster->IsEnabled()) {
        if (held_) Release(runtime);
        return;
    }
    const float left = booster->AmountLeft();
    if (held_ && left <= 0.f) {
        Release(runtime);
    } else if (!held_ && left > 0.f && left >= kRefireShare * booster->MaxAmountOnThisRound()) {
        // The separate test for more than 0 matters when the tank's size is 0, as the share alone
        // would then be met by an empty tank.
        Press(runtime, kPlayPoint);
    }
}

void Bot::Results(Engine::Runtime& runtime, long frame) {
    auto* results = results_.Find(runtime);
    // It opens a second after the stop.
    if (results == nullptr) return;
    if (results->isCollected()) {
        EnterPhase(Phase::Restarting);
        return;
    }
    // No button is tapped during an ad, but the stall count keeps running.
    if (results->isWatchingAd()) return;
    if (!tripleDecided_ && results->tripleEarningsButton && Usable(*results->tripleEarningsButton)) {
        // Set before the draw, so the chance is taken once per run. Drawing on each frame would
        // make the triple nearly certain in the end.
        tripleDecided_ = true;
        if (random_.value() < kTripleChance) {
            TapButton(runtime, *results->tripleEarningsButton);
            return;
        }
    }
    if (results->collectButton && Usable(*results->collectButton) && frame >= nextCollectTry_) {
        TapButton(runtime, *results->collectButton);
        // If the window is still not collected, the button is tapped again after 30 frames instead
        // of on every frame.
        nextCollectTry_ = frame + 30;
    }
}

// Earnings are the balance now less the balance at the start tap, and the frame count runs from
// that tap to the next usable start screen. The record is added before the count is tested, so the
// last run is reported too.
void Bot::FinishRun(Inject::InjectionBinder& context, long frame) {
    current_.coins = Coins(context) - coinsAtStart_;
    current_.bestFloor = context.GetInstance<PlayerStats>()->BestFloor;
    current_.frames = frame - startFrame_;
    report_.Add(current_);
    if (static_cast<long>(report_.runs().size()) >= runsWanted_) {
        finished_ = true;
        return;
    }
    EnterPhase(Phase::AtStart);
    // The start screen is already there and seen.
    readyFrames_ = 1;
}

}  // namespace App
