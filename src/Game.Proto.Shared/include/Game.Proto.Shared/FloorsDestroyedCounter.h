#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/Text.h>
#include <Game.Proto.Shared/GameSignals.h>
#include <Inject/Subscription.h>
#include <Inject/View.h>

#include <cstdint>
#include <memory>

namespace Game::Proto::Shared {

// Shows how many floors have broken since its scene started.
class FloorsDestroyedCounter final : public Inject::View {
public:
    // Set in the scene.
    Engine::Ref<Engine::Text> floorsField;

    // Injected: FloorDestroyed.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    // Subscribes and shows 0.
    void Start() override;
    void OnDestroy() override;

    std::int32_t Count() const { return floorsCounter_; }

private:
    void Show();

    std::shared_ptr<FloorDestroyed> floorDestroyed_;
    Inject::Subscription onFloorDestroyed_;
    std::int32_t floorsCounter_ = 0;
};

}  // namespace Game::Proto::Shared
