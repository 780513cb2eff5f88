#pragma once

#include <Game.Flow/Signals.h>
#include <Inject/Injectable.h>
#include <Inject/InjectionBinder.h>

#include <functional>
#include <memory>
#include <vector>

namespace Game::Flow {

// Runs work once the game has started: at once if GameStarted was dispatched already since the
// application started, otherwise at that dispatch.
class GameStartedAwaiter : public virtual Inject::IInjectable {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void PostConstruct() override;

    void OnGameStarted(std::function<void()> action);
    bool gameStarted() const { return gameStarted_; }

private:
    void HandleGameStarted();

    std::shared_ptr<Flow::GameStarted> gameStartedSignal_;
    Inject::Subscription subscription_;
    bool gameStarted_ = false;
    std::vector<std::function<void()>> actions_;
};

}  // namespace Game::Flow
