#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Ui/Color.h>
#include <Engine/Object.h>

#include <string>

namespace Engine {
class Text;
}

namespace Content {

// The verdict word's own animation: shown at full strength, it holds for a moment, fades out and
// switches itself off until the popup shows the next verdict (a new word while it shows starts it
// again). Real time, so that a tutorial's slow motion does not leave it over the fall.
class VerdictFade final : public Engine::Behaviour {
public:
    float holdSeconds = 0.9f;
    float fadeSeconds = 0.4f;

    void OnEnable() override;
    void Update() override;

private:
    void Restart();

    Engine::Ref<Engine::Text> text_;
    std::string shown_;
    Engine::Color colour_;  // the word's colour at full strength
    bool haveColour_ = false;
    float elapsed_ = 0.f;
};

}  // namespace Content
