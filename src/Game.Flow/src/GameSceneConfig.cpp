#include <Game.Flow/GameSceneConfig.h>

#include <Brisendo.Configs/AutoConfigurable.h>

namespace Game::Flow {

std::vector<Brisendo::Configs::ConfigPropertyInfo> GameSceneConfig::ConfigProperties() {
    return {Brisendo::Configs::ConfigJsonProperty("JumpConfig", &GameSceneConfig::JumpConfig, {.Key = "jump"})};
}

void GameSceneConfig::PostProcess() {
    // Without "jump" there is nothing to clear, and the scene choice already falls to "Game_One".
    if (JumpConfig) JumpConfig->UseTripleJump = false;
}

JETFALL_AUTO_CONFIGURABLE(GameSceneConfig, "Game.Flow");

}  // namespace Game::Flow
