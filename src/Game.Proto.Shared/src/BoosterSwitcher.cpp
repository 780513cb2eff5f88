/*
 * Shows one of two booster gauges at scene start, chosen by the injected scene config; a config
 * without a JumpConfig counts as the one-jump variant, and an unassigned gauge is skipped.
 */
#include <Game.Proto.Shared/BoosterSwitcher.h>
#include <Inject/InjectionBinder.h>

namespace Game::Proto::Shared {

void BoosterSwitcher::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    gameSceneConfig_ = binder.GetInstance<Flow::GameSceneConfig>();
}

void BoosterSwitcher::Start() {
    const bool tripleJump = gameSceneConfig_->JumpConfig && gameSceneConfig_->JumpConfig->UseTripleJump;
    if (auto* gauge = tripleJumpBooster.Get()) gauge->SetActive(tripleJump);
    if (auto* gauge = oneJumpBooster.Get()) gauge->SetActive(!tripleJump);
}

}  // namespace Game::Proto::Shared
