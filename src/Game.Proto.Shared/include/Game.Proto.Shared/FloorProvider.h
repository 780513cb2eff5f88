#pragma once

#include <Game.Proto.Shared/GameSignals.h>
#include <Game.Proto.Shared/IFloorProvider.h>
#include <Inject/Injectable.h>
#include <Inject/Subscription.h>

#include <memory>
#include <vector>

namespace Game::Proto::Shared {

// Collects the scene's floors at every run start, sorted by height, highest first.
class FloorProvider final : public IFloorProvider, public Inject::IInjectable {
public:
    // Injected: StartGame.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    // Subscribes to StartGame.
    void PostConstruct() override;

    const std::vector<Engine::Ref<Floor>>& Floors() const override { return floors_; }
    float FirstFloorPosition() const override { return firstFloorPosition_; }

    // What a run start does: the floors of the loaded scenes (broken ones are gone), highest first.
    void Refresh();

private:
    std::shared_ptr<StartGame> startGame_;
    Inject::Subscription onStartGame_;
    std::vector<Engine::Ref<Floor>> floors_;
    float firstFloorPosition_ = 0.f;
};

}  // namespace Game::Proto::Shared
