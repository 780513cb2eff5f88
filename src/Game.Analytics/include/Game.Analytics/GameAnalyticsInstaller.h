#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

#include <memory>
#include <string>

namespace Game::Analytics {

// The game-analytics module ("Game.Analytics"). Low priority: it starts after the gameplay module, so
// its router hears StartGame after the statistics collector has counted the run. Binding makes the
// two routers single instances; the start-up step creates them (each subscribes when it is made).
class GameAnalyticsInstaller : public Brisendo::Core::ModuleInstaller {
public:
    std::string Name() const override { return "Game.Analytics"; }
    Brisendo::Core::Priority Priority() const override { return Brisendo::Core::Priority::Low; }
    std::shared_ptr<Brisendo::Core::IModuleInitializer> LogicInitializer() override;

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Game::Analytics
