#pragma once

#include <Game.Proto.Shared/PlayerStats.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Proto::Shared {

// The group of upgrade buttons on the start screen: hidden until the first run has been started, so
// that a new player meets the game before its shop.
class UpgradeButtons final : public Inject::View {
public:
    // Injected: PlayerStats.
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

private:
    std::shared_ptr<PlayerStats> playerStats_;
};

}  // namespace Game::Proto::Shared
