#pragma once

#include <Engine/Object.h>
#include <Engine/Ui/Event.h>
#include <Engine/Ui/Toggle.h>
#include <Game.Proto.Shared/ProtoConfig.h>
#include <Inject/View.h>

#include <memory>
#include <optional>

namespace Game::Proto::One {

// A debug toggle (on the same object) that makes every jump count as perfect while it is on. It shows
// the current setting when it starts; the balance reads the setting at every jump.
class PerfectDebug final : public Inject::View {
public:
    // Injected: ProtoConfig.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Shared::ProtoConfig> protoConfig_;
    Engine::Ref<Engine::Toggle> toggle_;
    std::optional<Engine::Event<bool>::ListenerId> listener_;
};

}  // namespace Game::Proto::One
