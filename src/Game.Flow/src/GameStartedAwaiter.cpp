#include <Engine/Guard.h>
#include <Game.Flow/GameStartedAwaiter.h>

namespace Game::Flow {

void GameStartedAwaiter::InjectFrom(Inject::InjectionBinder& binder) { gameStartedSignal_ = binder.GetInstance<GameStarted>(); }

void GameStartedAwaiter::PostConstruct() {
    subscription_ = gameStartedSignal_->Subscribe([this] { HandleGameStarted(); });
}

void GameStartedAwaiter::HandleGameStarted() {
    gameStarted_ = true;
    auto actions = std::move(actions_);
    actions_.clear();
    // Each action is its requester's code: one that throws is logged and the others still run.
    for (auto& action : actions) Engine::Guarded("GameStartedAwaiter", "queued action", action);
}

void GameStartedAwaiter::OnGameStarted(std::function<void()> action) {
    if (!action) return;
    if (gameStarted_) {
        action();
    } else {
        actions_.push_back(std::move(action));
    }
}

}  // namespace Game::Flow
