#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/Event.h>

#include <optional>
#include <string>

namespace Brisendo::DebugPanel {

// A button (on the same object) that opens the debug panel. In the shipped build it removes its own
// object as soon as it is created, so the panel cannot be opened there.
class DebugButton : public Engine::Behaviour {
public:
    static constexpr const char* kPanelTemplate = "Debug Panel";

    // Scene-set.
    std::string panelTemplate;  // the template path of the panel; "Debug Panel" when empty
    Engine::Ref<Engine::Canvas>
        parentCanvas;  // where the panel opens; the nearest enclosing canvas when not set
    Engine::Ref<Engine::SceneObject> panel;  // the open panel

    void Awake() override;
    void OnDestroy() override;

    // Opens the panel on top of the canvas, unless this button's panel is open. Without a canvas or
    // a panel template it is an error and nothing opens.
    void ShowDebugPanel();

private:
    std::optional<Engine::Event<>::ListenerId> listener_;
};

}  // namespace Brisendo::DebugPanel
