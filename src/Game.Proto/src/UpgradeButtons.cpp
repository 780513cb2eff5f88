/*
 * Shows its object at start only if the player's attempt count is not zero; injection must come
 * before Start.
 */
#include <Engine/SceneObject.h>
#include <Game.Proto/UpgradeButtons.h>
#include <Inject/InjectionBinder.h>

namespace Game::Proto {

void UpgradeButtons::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    playerStats_ = binder.GetInstance<Shared::PlayerStats>();
}

void UpgradeButtons::Start() { sceneObject().SetActive(playerStats_->AttemptsCount != 0); }

}  // namespace Game::Proto
