#pragma once

#include <App/BotReport.h>
#include <App/HostOptions.h>
#include <App/InputScript.h>
#include <App/SceneLookup.h>
#include <Engine/Math.h>
#include <Engine/Random.h>
#include <Inject/Subscription.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
}
namespace Inject {
class InjectionBinder;
}
namespace Brisendo::Core {
class AppRoot;
}
namespace Game::Proto {
class CharacterController;
}
namespace Game::Proto::One {
class CharacterController;
class TheGuy;
}
namespace Game::Proto::Shared {
class PerfectJumpMarker;
class FailPlane;
class StartGameWindow;
class LevelFader;
class ResultsWindow;
}

namespace App {

// Plays runs as a person would, through the pointer alone: it waits for the start screen and taps its
// button, taps to jump near the mark (as near as its skill allows), holds the screen to fire the
// jetpack while there is fuel, closes tutorial hints with the tap they ask for, and on the results
// window sometimes triples the earnings with a rewarded ad before it collects. It reads the game's
// state to decide and changes none of it, but for the variant switch below. After the wanted number of runs (each counted once the next start
// screen is there, so that the run's coins are in the wallet) it has finished.
//
// With the triple-jump variant it asks for that game at the first start screen, as the debug switch
// does (the game's configuration always opens the one-jump game), and plays three taps, one at each
// mark, before it holds the jetpack. Such runs are not recorded: a replay has no bot to switch.
//
// Its own random numbers are drawn from a source seeded by the run's seed, apart from the game's, so
// that a recording of a bot's run replays the same without the bot.
class Bot final : public InputScript {
public:
    explicit Bot(const HostOptions& options, std::ostream& console = std::cout);

    void BeforeFrame(Engine::Runtime& runtime, long frame) override;
    bool Finished() const override { return finished_; }

    // Writes the summary; 0 when nothing went wrong, 1 (with the reason on standard error) when the bot
    // could not go on.
    int Conclude();

    const std::vector<BotRunResult>& runs() const { return report_.runs(); }
    // Why the bot stopped early; empty when it did not.
    const std::string& failure() const { return failure_; }

    // The share of results windows on which it takes the offer to triple.
    static constexpr float kTripleChance = 0.5f;
    // Frames it looks at a ready start screen before it taps (a person's reaction).
    static constexpr int kReactionFrames = 12;
    // Frames without leaving a step of the run before it gives up (five minutes of game).
    static constexpr long kStallFrames = 5 * 60 * 60;
    // Upgrade purchases it tries on one visit of the start screen.
    static constexpr int kPurchaseTapsPerVisit = 4;
    // Times it asks for the triple-jump game before it gives up on ever seeing it.
    static constexpr int kSwitchAttempts = 3;

private:
    // Where the bot taps when it taps the game rather than a button: a corner that holds no control.
    static constexpr Engine::Vector2 kPlayPoint{0.f, 0.f};

    enum class Phase { Booting, AtStart, Starting, Running, Results, Restarting, Switching };

    void Step(Engine::Runtime& runtime, long frame);
    void Subscribe(Inject::InjectionBinder& context);
    void EnterPhase(Phase phase);
    void Fail(const std::string& why);

    bool StartScreenReady(Engine::Runtime& runtime);
    void AtStart(Engine::Runtime& runtime, Inject::InjectionBinder& context, long frame);
    void Running(Engine::Runtime& runtime, Inject::InjectionBinder& context);
    void Aim(Engine::Runtime& runtime, Inject::InjectionBinder& context, Game::Proto::One::CharacterController& character);
    void Boost(Engine::Runtime& runtime, Inject::InjectionBinder& context, Game::Proto::One::TheGuy* guy);
    void Results(Engine::Runtime& runtime, long frame);
    void FinishRun(Inject::InjectionBinder& context, long frame);

    // The triple-jump variant.
    bool InTripleJumpScene(Engine::Runtime& runtime) const;
    void SwitchToTripleJump(Inject::InjectionBinder& context);
    void Switching(Engine::Runtime& runtime, long frame);
    void RunningTriple(Engine::Runtime& runtime, Inject::InjectionBinder& context);
    void AimTriple(Engine::Runtime& runtime, Inject::InjectionBinder& context, Game::Proto::CharacterController& character);
    // Whether a late aim has waited long enough on the landing spot.
    bool LateEnough(const Game::Proto::CharacterController& character, int jump);
    // Taps in the frame nearest the target (or when a hint stops time), once the character has moved.
    void TapNearTarget(Engine::Runtime& runtime, Inject::InjectionBinder& context, float x);

    // The pointer, as a hand moves it: one change per frame.
    void Press(Engine::Runtime& runtime, Engine::Vector2 at);
    void Release(Engine::Runtime& runtime);
    void Tap(Engine::Runtime& runtime, Engine::Vector2 at);
    void TapButton(Engine::Runtime& runtime, const Engine::Button& button);

    // What it reads of the scenes, found again only when a scene change took it away.
    SceneLookup<Brisendo::Core::AppRoot> root_;
    SceneLookup<Game::Proto::One::CharacterController> character_;
    SceneLookup<Game::Proto::CharacterController> tripleCharacter_;
    SceneLookup<Game::Proto::Shared::PerfectJumpMarker> markView_;
    SceneLookup<Game::Proto::Shared::FailPlane> failView_;
    SceneLookup<Game::Proto::Shared::StartGameWindow> startWindow_;
    SceneLookup<Game::Proto::Shared::LevelFader> fader_;
    SceneLookup<Game::Proto::Shared::ResultsWindow> results_;

    BotReport report_;
    Engine::RandomSource random_;
    long runsWanted_;
    float skill_;

    Phase phase_ = Phase::Booting;
    long phaseFrames_ = 0;
    bool finished_ = false;
    std::string failure_;
    std::vector<Inject::Subscription> subscriptions_;
    bool subscribed_ = false;

    // The pointer.
    bool held_ = false;
    bool releaseNext_ = false;
    Engine::Vector2 pointer_{0.f};

    // The start screen.
    int readyFrames_ = 0;
    bool startSeen_ = false;
    int purchaseTaps_ = 0;
    int upgradesBought_ = 0;

    // The run under way.
    BotRunResult current_;
    double coinsAtStart_ = 0;
    long startFrame_ = 0;
    bool aimed_ = false;
    bool tappedToJump_ = false;
    float target_ = 0.f;
    float lastX_ = 0.f;
    int stillFrames_ = 0;
    bool tripleDecided_ = false;
    long nextCollectTry_ = 0;

    // The triple-jump variant: whether it is played, how often it was asked for, and the jump (0..2)
    // the aim is for, with the aim's distance from that jump's mark as a share of the distance at which
    // the jump fails (the mark is placed while the character is in the air, so the aim follows it).
    bool tripleJump_;
    int switchAttempts_ = 0;
    int aimedJump_ = -1;
    float aimDraw_ = 0.f;
    // The jump's clock when the character landed on its mark; negative while in the air.
    float landedAt_ = -1.f;
};

}  // namespace App
