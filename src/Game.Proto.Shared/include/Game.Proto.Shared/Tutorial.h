#pragma once

#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Inject/Injectable.h>
#include <Inject/Subscription.h>

#include <memory>
#include <vector>

namespace Game::Proto::Shared {

// Lists the tutorial steps of the loaded scenes at every run start, sorted by id.
class Tutorial final : public ITutorial, public Inject::IInjectable {
public:
    // Injected: StartGame.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    // Subscribes to StartGame.
    void PostConstruct() override;

    bool IsAnyTutorialAvailable() const override;
    bool IsAnyTutorialPlaying() const override;
    Engine::Ref<TutorialTriggerView> NextTutorial() const override;

    // What a run start does.
    void Refresh();

private:
    std::shared_ptr<StartGame> startGame_;
    Inject::Subscription onStartGame_;
    std::vector<Engine::Ref<TutorialTriggerView>> tutorials_;
};

}  // namespace Game::Proto::Shared
