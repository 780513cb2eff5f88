#pragma once

#include <Engine/Behaviour.h>

#include <string>

namespace Game::Flow {

// One link of the loader chain: a frame after its scene starts, it loads the next scene in addition,
// waits for it and unloads its own scene.
class LoaderSceneLink : public Engine::Behaviour {
public:
    void Start() override;

protected:
    virtual std::string NextScene() const = 0;
};

// In "Reporter": brings up "Splash".
class InitialReporter : public LoaderSceneLink {
protected:
    std::string NextScene() const override { return "Splash"; }
};

// In "Splash": brings up "Loader", the scene of the application root.
class InitialSplash : public LoaderSceneLink {
protected:
    std::string NextScene() const override { return "Loader"; }
};

}  // namespace Game::Flow
