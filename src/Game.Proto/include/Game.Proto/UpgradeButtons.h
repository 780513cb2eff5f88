#pragma once

#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Proto {

// The group of upgrade buttons of this variant's start screen: hidden until the first run has started.
class UpgradeButtons final : public Inject::View {
public:
    // Injected: PlayerStats.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

private:
    std::shared_ptr<Shared::PlayerStats> playerStats_;
};

}  // namespace Game::Proto
