/*
 * Lets a button click turn a group of objects on or off together and writes the new state to the
 * key-value store. Start either switches the group off or hooks the button; the listener id kept
 * then lets OnDestroy unhook it.
 */
#include <Brisendo.Utils/EnableSwitcher.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

namespace Brisendo::Utils {

void EnableSwitcher::Start() {
    if (onlyInDebug) {
        for (auto& target : listToSwitch) {
            if (target) target->SetActive(false);
        }
        sceneObject().SetActive(false);
        return;
    }
    if (listToSwitch.empty()) return;

    auto* button = GetComponent<Engine::Button>();
    if (button == nullptr) {
        Engine::Log::Error("EnableSwitcher on '" + sceneObject().name() + "' has no button to listen to");
        return;
    }
    button_ = button;
    clickListener_ = button->onClick.AddListener([this] { OnClick(); });
}

void EnableSwitcher::OnDestroy() {
    if (button_ && clickListener_ != 0) button_->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
}

// The group follows its first object: a click turns everything to the opposite of that one's state.
void EnableSwitcher::OnClick() {
    for (auto& target : listToSwitch) {
        if (target) {
            // Empty entries are skipped: for {null, on, off} the second decides, and both objects
            // end up off. The state is read once, before Switch changes anything.
            Switch(!target->activeSelf());
            return;
        }
    }
}

void EnableSwitcher::Switch(bool state) {
    for (auto& target : listToSwitch) {
        if (target) target->SetActive(state);
    }
    Engine::Runtime::Current().prefs().SetString("Switcher" + id, state ? "True" : "False");
}

}  // namespace Brisendo::Utils
