#pragma once

#include <Game.Proto.Shared/IConstProvider.h>
#include <Game.Proto.Shared/IGameBalance.h>

#include <Game.Flow/GameSceneConfig.h>
#include <Inject/Injectable.h>

#include <memory>

namespace Game::Proto::Shared {

// The jetpack's fuel. The tank of a run is sized by the quality of the jump (a perfect jump fills it
// whole); fuel drains while the jetpack fires and refills, after a pause, while it does not. Fuel is
// counted in tank fractions: 1 is the largest possible tank. Drain and refill follow game time, so
// slow motion slows both.
class JetpackBooster final : public Inject::IInjectable {
public:
    JetpackBooster() = default;
    JetpackBooster(std::shared_ptr<const IGameBalance> gameBalance, std::shared_ptr<const IConstProvider> constProvider,
                   std::shared_ptr<const Flow::GameSceneConfig> gameSceneConfig);

    // Injected: IGameBalance, IConstProvider, GameSceneConfig.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    // A new run: empty tank, not enabled.
    void Reset();
    // At the jump tap: the tank of the ordinary game is sized and filled by the jump's quality.
    void Restore();
    // At each jump of the triple-jump variant: a third of the jump's quality is added to the tank, which
    // is then full. Does nothing in the ordinary game.
    void Fill();
    // Once the launch is complete the jetpack may fire.
    void Enable();
    // The refill step of one frame; call it every frame before asking for acceleration.
    void Update();
    // The pointer is held this frame: fires and drains when enabled and fuelled. True when it fires.
    bool TryUseOnThisFrame();
    // The pointer is not held this frame.
    void DontUseOnThisFrame();

    float AmountLeft() const { return amountLeft_; }
    float MaxAmountOnThisRound() const { return maxAmountOnThisRound_; }
    float MaxAmount() const { return maxAmount_; }
    // The jetpack fired in the last frame in which it was asked.
    bool IsUsed() const { return isUsed_; }
    bool IsEnabled() const { return isEnabled_; }
    // Game time of the last release.
    float TurnOffTime() const { return turnOffTime_; }

private:
    void TurnOff();
    bool UseTripleJump() const;
    const IGameBalance& Balance() const;
    const IConstProvider& Constants() const;

    std::shared_ptr<const IGameBalance> gameBalance_;
    std::shared_ptr<const IConstProvider> constProvider_;
    std::shared_ptr<const Flow::GameSceneConfig> gameSceneConfig_;

    float amountLeft_ = 0.f;
    float maxAmountOnThisRound_ = 0.f;
    float maxAmount_ = 1.f;
    bool isUsed_ = false;
    bool isEnabled_ = false;
    float turnOffTime_ = 0.f;
};

}  // namespace Game::Proto::Shared
