#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/Ui/Button.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Brisendo::Utils {

// On a button: each click shows or hides a group of scene objects together and remembers the new
// state in the key-value store under "Switcher" + id. With onlyInDebug set, the group and the
// button itself are hidden at start and stay so.
class EnableSwitcher : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> listToSwitch;
    bool onlyInDebug = false;
    std::string id;

    void Start() override;
    void OnDestroy() override;

    // Shows (true) or hides (false) every listed object, then stores the state.
    void Switch(bool state);

private:
    void OnClick();

    Engine::Ref<Engine::Button> button_;
    std::uint64_t clickListener_ = 0;
};

}  // namespace Brisendo::Utils
