#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>

#include <functional>

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Brisendo::Ui {

// A full-window click catcher that the builder puts behind a window. Its button and image are the
// ones on its own object, found when it is created.
class UiBackground final : public Engine::Behaviour {
public:
    void Awake() override;

    // Invoked by the first click only, so a background closes its window at most once.
    std::function<void()> ClickAction;

    // Fully transparent black: the background still catches clicks but shows nothing.
    void MakeTransparent();
    // The button's handler.
    void Click();

    bool clicked() const { return clicked_; }
    Engine::Button* button() const { return button_.Get(); }
    Engine::Image* image() const { return image_.Get(); }

private:
    void FindParts();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> image_;
    bool found_ = false;
    bool clicked_ = false;
};

}  // namespace Brisendo::Ui
