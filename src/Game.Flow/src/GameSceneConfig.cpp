#include <Game.Flow/GameSceneConfig.h>

namespace Game::Flow {

std::vector<Brisendo::Configs::ConfigPropertyInfo> GameSceneConfig::ConfigProperties() {
    return {Brisendo::Configs::ConfigJsonProperty("JumpConfig", &GameSceneConfig::JumpConfig, {.Key = "jump"})};
}

void GameSceneConfig::PostProcess() {
    // Without "jump" there is nothing to clear, and the scene choice already falls to "Game_One".
    if (JumpConfig) JumpConfig->UseTripleJump = false;
}

}  // namespace Game::Flow
