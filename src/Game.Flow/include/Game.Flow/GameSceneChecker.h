#pragma once

#include <Game.Flow/Signals.h>
#include <Inject/View.h>

#include <memory>

namespace Game::Flow {

class GameSceneConfig;

// Placed in each gameplay scene: reports the variant, makes its scene active and announces, one frame
// later, that the gameplay scene is loaded.
class GameSceneChecker : public Inject::View {
public:
    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Start() override;

    std::shared_ptr<Flow::GameSceneConfig> GameSceneConfig;
    std::shared_ptr<Flow::GameSceneLoaded> GameSceneLoaded;
};

}  // namespace Game::Flow
