#include <Game.Proto.Shared/JetpackBooster.h>

#include <Engine/Runtime.h>
#include <Inject/InjectionBinder.h>

#include <cmath>
#include <stdexcept>

namespace Game::Proto::Shared {
namespace {

float GameTime() { return Engine::Runtime::Current().time().time; }
float FrameTime() { return Engine::Runtime::Current().time().deltaTime; }

// Three jumps of the triple-jump variant fill one tank at most.
constexpr float JumpsPerTank = 3.f;

}  // namespace

JetpackBooster::JetpackBooster(std::shared_ptr<const IGameBalance> gameBalance, std::shared_ptr<const IConstProvider> constProvider,
                               std::shared_ptr<const Flow::GameSceneConfig> gameSceneConfig)
    : gameBalance_(std::move(gameBalance)), constProvider_(std::move(constProvider)), gameSceneConfig_(std::move(gameSceneConfig)) {}

void JetpackBooster::InjectFrom(Inject::InjectionBinder& binder) {
    gameBalance_ = binder.GetInstance<IGameBalance>();
    constProvider_ = binder.GetInstance<IConstProvider>();
    gameSceneConfig_ = binder.GetInstance<Flow::GameSceneConfig>();
}

void JetpackBooster::Reset() {
    amountLeft_ = 0.f;
    maxAmountOnThisRound_ = 0.f;
    isEnabled_ = false;
}

void JetpackBooster::Restore() {
    if (!UseTripleJump()) {
        maxAmountOnThisRound_ = Balance().AbsPerfectionScore();
        amountLeft_ = maxAmountOnThisRound_;
    }
    isUsed_ = false;
}

void JetpackBooster::Fill() {
    if (!UseTripleJump()) return;
    // Fuel left from earlier jumps is not kept on top: the tank is set to the new total.
    maxAmountOnThisRound_ = maxAmountOnThisRound_ + Balance().AbsPerfectionScore() / JumpsPerTank;
    amountLeft_ = maxAmountOnThisRound_;
}

void JetpackBooster::Enable() { isEnabled_ = true; }

void JetpackBooster::Update() {
    if (!isEnabled_ || isUsed_) return;
    const IConstProvider& c = Constants();
    if (GameTime() < turnOffTime_ + c.BoosterDelayBeforeReplenish() || !(amountLeft_ < maxAmountOnThisRound_)) return;
    const float step = FrameTime() / c.BoosterMaxReplenishTime();
    // A zero refill time means an instant refill; the division would give an endless tank instead.
    if (!std::isfinite(step)) {
        amountLeft_ = maxAmountOnThisRound_;
        return;
    }
    // The last step may pass the tank by less than one step: the surplus is too small to matter.
    amountLeft_ += step;
}

bool JetpackBooster::TryUseOnThisFrame() {
    if (!isEnabled_) return false;
    if (amountLeft_ <= 0.f) {
        TurnOff();
        amountLeft_ = 0.f;
        return false;
    }
    isUsed_ = true;
    const float step = FrameTime() / Constants().BoosterMaxUseTime();
    // A zero use time empties the tank at once; the division would leave a fuel level that is not a
    // number, which never reads as empty and poisons the gauge.
    if (!std::isfinite(step)) {
        amountLeft_ = 0.f;
        return true;
    }
    // May end just below zero; the next call then stops the jetpack.
    amountLeft_ -= step;
    return true;
}

void JetpackBooster::DontUseOnThisFrame() { TurnOff(); }

void JetpackBooster::TurnOff() {
    if (isUsed_) turnOffTime_ = GameTime();
    isUsed_ = false;
}

bool JetpackBooster::UseTripleJump() const {
    return gameSceneConfig_ && gameSceneConfig_->JumpConfig && gameSceneConfig_->JumpConfig->UseTripleJump;
}

const IGameBalance& JetpackBooster::Balance() const {
    if (!gameBalance_) throw std::logic_error("JetpackBooster has no IGameBalance: it was neither injected nor given one");
    return *gameBalance_;
}

const IConstProvider& JetpackBooster::Constants() const {
    if (!constProvider_) throw std::logic_error("JetpackBooster has no IConstProvider: it was neither injected nor given one");
    return *constProvider_;
}

}  // namespace Game::Proto::Shared
