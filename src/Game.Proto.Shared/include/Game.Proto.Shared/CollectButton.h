#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Game::Proto::Shared {

// The results window's collect button: hidden and dead when it appears, so the player looks at the
// offer to triple first; after `inactiveTime` seconds of real time it fades in and takes taps.
// Its button and transparency group are on its own object.
class CollectButton final : public Engine::Behaviour {
public:
    // Set in the template.
    float inactiveTime = 3.f;
    float fadeTime = 0.3f;

    void Awake() override;

private:
    void Activate();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::CanvasGroup> group_;
};

}  // namespace Game::Proto::Shared
