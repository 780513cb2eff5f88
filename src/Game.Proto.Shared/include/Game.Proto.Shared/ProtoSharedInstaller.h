#pragma once

#include <Brisendo.Core/ModuleInstaller.h>
#include <Game.Proto.Shared/GameSounds.h>
#include <Game.Proto.Shared/GameStatistics.h>
#include <Game.Proto.Shared/IFloorProvider.h>
#include <Game.Proto.Shared/ITutorial.h>
#include <Game.Proto.Shared/PlayerStats.h>

#include <memory>

namespace Game::Proto::Shared {

// The gameplay module: the services that outlive a gameplay scene and the game's signals.
class ProtoSharedInstaller : public Brisendo::Core::ModuleInstaller {
public:
    // Makes the services that must exist before the first run, in the order in which they must hear
    // the game's signals (each subscribes when it is made), and the player's stats, so that they are
    // loaded and saved with the rest.
    class Initializer : public Brisendo::Core::IModuleInitializer {
    public:
        void InjectFrom(Inject::InjectionBinder& binder) override;
        void Prepare() override;
        std::shared_ptr<IGameStatisticsCollector> StatisticsCollector;
        std::shared_ptr<ITutorial> Tutorial;
        std::shared_ptr<Shared::GameSounds> GameSounds;
        std::shared_ptr<IFloorProvider> FloorProvider;
        std::shared_ptr<Shared::PlayerStats> PlayerStats;
    };

    std::string Name() const override { return "Game.Proto.Shared"; }
    std::shared_ptr<Brisendo::Core::IModuleInitializer> LogicInitializer() override {
        return std::make_shared<Initializer>();
    }

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Game::Proto::Shared
