/*
 * Declares the module that binds the flow services and attaches command sequences to the start-up
 * and restart signals.
 */
#pragma once

#include <Brisendo.Core/ModuleInstaller.h>

namespace Game::Flow {

class GameFlowInstaller : public Brisendo::Core::ModuleInstaller {
public:
    std::string Name() const override { return "Game.Flow"; }

protected:
    void ExecuteAfterBind() override;
};

}  // namespace Game::Flow
