#pragma once

#include <Brisendo.Core/ModuleInstaller.h>
#include <Game.Proto.Shared/GameSounds.h>
#include <Game.Proto.Shared/PlayerStats.h>

#include <memory>

namespace Game::Proto::Shared {

// The gameplay module: the services that outlive a gameplay scene and the game's signals.
class ProtoSharedInstaller : public Brisendo::Core::ModuleInstaller {
public:
    // Takes the services that must exist from the start (the player's stats, so that they are loaded
    // and saved with the rest).
    class Initializer : public Brisendo::Core::IModuleInitializer {
    public:
        void InjectFrom(Inject::InjectionBinder& binder) override;
        void Prepare() override;
        std::shared_ptr<Shared::PlayerStats> PlayerStats;
        std::shared_ptr<Shared::GameSounds> GameSounds;
    };

    std::string Name() const override { return "Game.Proto.Shared"; }
    std::shared_ptr<Brisendo::Core::IModuleInitializer> LogicInitializer() override {
        return std::make_shared<Initializer>();
    }

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Game::Proto::Shared
