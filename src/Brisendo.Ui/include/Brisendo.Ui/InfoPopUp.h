#pragma once

#include <Brisendo.Ui/Window.h>
#include <Brisendo.Ui/WindowTypes.h>
#include <Engine/Object.h>

#include <string>

namespace Engine {
class Text;
}

namespace Brisendo::Ui {

class InfoPopUpOptions : public IWindowOptions {
public:
    std::string Text;
};

// A short message that closes itself `lifetime` seconds of real time after it was prepared, also
// while the game's time is paused or scaled. A second pop-up with a text already on screen removes
// itself at once, so a repeated message is shown once.
class InfoPopUp final : public WindowOf<InfoPopUpOptions> {
public:
    static inline const WindowMetaAttribute Meta{"InfoPopUp"};

    Engine::Ref<Engine::Text> text;
    float lifetime = 3.f;

    bool IsPopup() const override { return true; }
    std::shared_ptr<InfoPopUpOptions> DefaultOptions() override;
    void Prepare() override;
};

}  // namespace Brisendo::Ui
