/*
 * A backdrop that reports its first click through ClickAction. FindParts runs once, from Awake or
 * from an earlier MakeTransparent, and hooks the button up to Click.
 */
#include <Brisendo.Ui/UiBackground.h>
#include <Engine/Guard.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Button.h>
#include <Engine/Ui/Color.h>
#include <Engine/Ui/Image.h>

namespace Brisendo::Ui {

void UiBackground::Awake() { FindParts(); }

void UiBackground::FindParts() {
    if (found_) return;
    // Also keeps the click listener from being added twice.
    found_ = true;
    button_ = GetComponent<Engine::Button>();
    image_ = GetComponent<Engine::Image>();
    if (button_) {
        Engine::Ref<UiBackground> self(this);
        button_->onClick.AddListener([self] {
            if (self) self->Click();
        });
    }
}

void UiBackground::MakeTransparent() {
    FindParts();
    if (image_) image_->SetColor(Engine::Colors::clear);
}

void UiBackground::Click() {
    if (clicked_) return;
    // Set before ClickAction runs, so a click raised from inside it does nothing.
    clicked_ = true;
    if (ClickAction) Engine::Guarded(sceneObject().name(), "ClickAction", ClickAction);
}

}  // namespace Brisendo::Ui
