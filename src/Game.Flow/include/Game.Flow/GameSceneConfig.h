#pragma once

#include <Game.Flow/JumpConfig.h>

#include <Brisendo.Configs/ConfigPropertyInfo.h>
#include <Brisendo.Configs/IPostProcessable.h>

#include <memory>
#include <vector>

namespace Game::Flow {

// The scene configuration. Created, bound and filled by the configuration module.
class GameSceneConfig : public Brisendo::Configs::IPostProcessable {
public:
    // Absent until configuration supplies "jump".
    std::shared_ptr<Flow::JumpConfig> JumpConfig;

    static std::vector<Brisendo::Configs::ConfigPropertyInfo> ConfigProperties();

    // The ordinary game is the one played: the triple-jump variant is only reached through the debug
    // switch at run time.
    void PostProcess() override;
};

}  // namespace Game::Flow
