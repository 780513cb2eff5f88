// How the bot reaches and plays the triple-jump variant: three taps from the street over the
// springboards, each aimed at its own mark, then the jetpack over the building.
#include <App/Bot.h>

#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Game.Flow/GameSceneConfig.h>
#include <Game.Proto.One/TheGuy.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IGameBalance.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Game.Proto.Shared/ResultsWindow.h>
#include <Game.Proto/CharacterController.h>
#include <Game.Proto/FailObjects.h>
#include <Game.Proto/JumpMarks.h>
#include <Inject/InjectionBinder.h>

#include <algorithm>
#include <cmath>

namespace App {

namespace {

using TripleController = Game::Proto::CharacterController;
using TripleState = TripleController::CharState;

// The gameplay scene of the variant.
constexpr const char* kTripleJumpScene = "Game";
// The least distance between a mark and the point where its jump fails.
constexpr float kLeastSpan = 0.5f;

// The jump (0..2) a state waits for; -1 outside the three waits.
int WaitedJump(TripleState state) {
    switch (state) {
        case TripleState::WaitForFirstJump: return 0;
        case TripleState::WaitForSecondJump: return 1;
        case TripleState::WaitForThirdJump: return 2;
        default: return -1;
    }
}

// How far past its mark a jump fails. Only a plain fail line says so by where it stands; a timer or a
// landing marker fails by other rules, and the mark of a jump from a springboard is where the hop
// lands: there the aim strays by the least distance, and a late tap is one after the landing.
float LatenessSpan(const TripleController& character, int jump) {
    const auto& planes = character.failPlanes();
    const auto& marks = character.jumpMarks();
    if (jump >= static_cast<int>(planes.size()) || jump >= static_cast<int>(marks.size())) return kLeastSpan;
    const Game::Proto::FailPlane* plane = planes[static_cast<std::size_t>(jump)].Get();
    const Game::Proto::PerfectJumpMarker* mark = marks[static_cast<std::size_t>(jump)].Get();
    if (plane == nullptr || mark == nullptr || dynamic_cast<const Game::Proto::FailTimer*>(plane) != nullptr ||
        dynamic_cast<const Game::Proto::FailJumpMarker*>(plane) != nullptr)
        return kLeastSpan;
    return std::max(plane->sceneObject().transform().position().x - mark->sceneObject().transform().position().x, kLeastSpan);
}

}  // namespace

bool Bot::LateEnough(const Game::Proto::CharacterController& character, int jump) {
    if (aimDraw_ <= 0.f) return true;
    const auto& planes = character.failPlanes();
    const auto* timer = jump < static_cast<int>(planes.size())
                            ? dynamic_cast<const Game::Proto::FailTimer*>(planes[static_cast<std::size_t>(jump)].Get())
                            : nullptr;
    // Without a clock on the jump there is no measure of late: the landing is the tap.
    if (timer == nullptr) return true;
    if (landedAt_ < 0.f) landedAt_ = timer->timer;
    return timer->timer >= landedAt_ + aimDraw_ * (timer->time - landedAt_);
}

bool Bot::InTripleJumpScene(Engine::Runtime& runtime) const {
    const Engine::Scene* scene = runtime.scenes().GetActiveScene();
    return scene != nullptr && scene->name() == kTripleJumpScene;
}

void Bot::SwitchToTripleJump(Inject::InjectionBinder& context) {
    if (++switchAttempts_ > kSwitchAttempts) {
        Fail("the game did not open the triple-jump scene \"" + std::string(kTripleJumpScene) + "\" when asked");
        return;
    }
    // The configuration always leaves the flag off; a developer's switch turns it on and ends the run,
    // and the next load of the gameplay scene is the variant's.
    Game::Flow::JumpConfig* jump = context.GetInstance<Game::Flow::GameSceneConfig>()->JumpConfig.get();
    if (jump == nullptr) {
        Fail("the game's configuration has no jump settings, so the triple-jump game cannot be chosen");
        return;
    }
    jump->UseTripleJump = true;
    context.GetInstance<Game::Proto::Shared::CompleteGame>()->Dispatch();
    nextCollectTry_ = 0;
    EnterPhase(Phase::Switching);
}

void Bot::Switching(Engine::Runtime& runtime, long frame) {
    if (InTripleJumpScene(runtime)) {
        if (StartScreenReady(runtime)) {
            EnterPhase(Phase::AtStart);
            readyFrames_ = 1;
        }
        return;
    }
    // The ended run's results window leads to the next load: collect it without an ad.
    auto* results = results_.Find(runtime);
    if (results == nullptr || results->isCollected() || results->isWatchingAd()) return;
    if (results->collectButton && results->collectButton->sceneObject().activeInHierarchy() &&
        results->collectButton->isActiveAndEnabled() && results->collectButton->IsInteractable() &&
        frame >= nextCollectTry_) {
        TapButton(runtime, *results->collectButton);
        nextCollectTry_ = frame + 30;
    }
}

void Bot::RunningTriple(Engine::Runtime& runtime, Inject::InjectionBinder& context) {
    auto* character = tripleCharacter_.Find(runtime);
    if (character == nullptr) return;
    switch (character->state()) {
        case TripleState::Idle:
            break;
        case TripleState::WaitForFirstJump:
        case TripleState::WaitForSecondJump:
        case TripleState::WaitForThirdJump:
            AimTriple(runtime, context, *character);
            break;
        case TripleState::Jumping1:
        case TripleState::JumpedOver:
            Boost(runtime, context, character->GetComponent<Game::Proto::One::TheGuy>());
            break;
        case TripleState::Finished:
            if (context.GetInstance<Game::Proto::Shared::IGameBalance>()->FailedJump()) current_.jump = "Failed";
            if (held_) Release(runtime);
            EnterPhase(Phase::Results);
            break;
    }
}

void Bot::AimTriple(Engine::Runtime& runtime, Inject::InjectionBinder& context, TripleController& character) {
    const int jump = WaitedJump(character.state());
    const auto& marks = character.jumpMarks();
    if (jump < 0 || jump >= static_cast<int>(marks.size()) || !marks[static_cast<std::size_t>(jump)]) return;
    const float x = character.sceneObject().transform().position().x;
    const float mark = marks[static_cast<std::size_t>(jump)]->sceneObject().transform().position().x;
    if (jump != aimedJump_) {
        landedAt_ = -1.f;
        // A new jump: skill 1 aims at its mark; less skill spreads the aim from as far before the mark
        // as the jump fails after it to a little past that point (late).
        aimDraw_ = (1.f - skill_) * random_.Range(-1.f, 1.2f);
        aimedJump_ = jump;
        tappedToJump_ = false;
        stillFrames_ = 0;
        lastX_ = x;
        return;
    }
    if (tappedToJump_) {
        // The tap was not taken (a tutorial step close by takes it, or an early one was forgiven): aim
        // at the mark.
        tappedToJump_ = false;
        aimDraw_ = 0.f;
    }
    // The next mark is placed while the character is in the air: the aim goes with it.
    target_ = mark + aimDraw_ * LatenessSpan(character, jump);
    if (!character.canJump()) {
        lastX_ = x;
        return;
    }
    // Standing still after a hop, on the mark: a late aim waits its share of the time the jump has left
    // (more than all of it: too late, the jump fails). On the street the character runs: a pause there
    // is a hint's, left to the hint.
    const bool landed = jump > 0 && std::fabs(x - lastX_) < 1e-5f;
    if (landed && LateEnough(character, jump) && !held_ &&
        !context.GetInstance<Game::Proto::Shared::ITutorial>()->IsAnyTutorialPlaying()) {
        lastX_ = x;
        Tap(runtime, kPlayPoint);
        tappedToJump_ = true;
        return;
    }
    TapNearTarget(runtime, context, x);
}

}  // namespace App
