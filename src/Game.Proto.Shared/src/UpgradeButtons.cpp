/*
 * Shows or hides the upgrade buttons once, at Start: they stay hidden while the player's
 * AttemptsCount is 0.
 */
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/UpgradeButtons.h>
#include <Inject/InjectionBinder.h>

namespace Game::Proto::Shared {

void UpgradeButtons::InjectFrom(Inject::InjectionBinder& binder) {
    playerStats_ = binder.GetInstance<PlayerStats>();
}

void UpgradeButtons::Start() { sceneObject().SetActive(playerStats_->AttemptsCount != 0); }

}  // namespace Game::Proto::Shared
