#pragma once

#include <Engine/Behaviour.h>

#include <string>

namespace Brisendo::Core {

// Placed in scenes that may be opened directly: without an application root it loads the start scene
// in place of everything, so the game always boots through its loader chain.
class StartSceneLoader : public Engine::Behaviour {
public:
    std::string defaultSceneToLoad = "Splash";
    void Awake() override;
};

}  // namespace Brisendo::Core
