/*
 * Ties a click on the object's button to opening one debug panel. Awake adds the click listener
 * and OnDestroy removes it, while the reference in panel stops a second click from opening another
 * copy.
 */
#include <Brisendo.DebugPanel/DebugButton.h>
#include <Brisendo.DebugPanel/DebugTools.h>
#include <Engine/Runtime.h>
#include <Engine/Ui/Button.h>

#include <stdexcept>

namespace Brisendo::DebugPanel {

void DebugButton::Awake() {
    if (!DebugToolsEnabled()) {
        // Switched off at once, so that it is neither drawn nor clicked in the frame it goes.
        sceneObject().SetActive(false);
        Engine::Destroy(sceneObject());
        // Returning here leaves listener_ empty, so OnDestroy has nothing to remove.
        return;
    }
    if (auto* button = GetComponent<Engine::Button>()) {
        // The listener captures a Ref and checks it on each click, rather than holding a raw this.
        listener_ = button->onClick.AddListener([self = Engine::Ref<DebugButton>(this)] {
            if (DebugButton* owner = self.Get()) owner->ShowDebugPanel();
        });
    }
}

void DebugButton::OnDestroy() {
    auto* button = GetComponent<Engine::Button>();
    if (button != nullptr && listener_) button->onClick.RemoveListener(*listener_);
    listener_.reset();
}

void DebugButton::ShowDebugPanel() {
    if (panel) return;
    Engine::Canvas* canvas = parentCanvas.Get();
    if (canvas == nullptr) canvas = sceneObject().GetComponentInParent<Engine::Canvas>();
    if (canvas == nullptr)
        throw std::logic_error("The debug button " + sceneObject().name() + " is not on a canvas");
    // The canvas found by the search is kept, so the next opening can start from it.
    parentCanvas = canvas;
    const std::string path = panelTemplate.empty() ? kPanelTemplate : panelTemplate;
    Engine::SceneObject* created =
        Engine::Runtime::Current().resources().Instantiate(path, &canvas->transform());
    if (created == nullptr)
        throw std::runtime_error("The debug panel template \"" + path + "\" does not exist");
    created->transform().SetAsLastSibling();
    // Set only after creation succeeded, so a failed attempt can be repeated.
    panel = created;
}

}  // namespace Brisendo::DebugPanel
