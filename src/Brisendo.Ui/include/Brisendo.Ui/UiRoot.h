#pragma once

#include <Brisendo.Ui/WindowTypes.h>
#include <Engine/Behaviour.h>
#include <Engine/Object.h>

#include <string>

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Brisendo::Ui {

class UiBackground;

// Where windows of one kind are placed: a component of the scene's UI, one per kind. Its fields are
// set by the scene: the containers for windows and for pop-ups, its kind, and the template path of
// the background spawned behind windows that want one.
class UiRoot final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> windowsParent;
    Engine::Ref<Engine::SceneObject> popUpsParent;
    UiRootType type = UiRootType::Global;
    std::string back;

    Engine::SceneObject* WindowsParent() const { return windowsParent.Get(); }
    Engine::SceneObject* PopUpsParent() const { return popUpsParent.Get(); }
    UiRootType Type() const { return type; }

    // A background built from `back` under the parent, in the template's own layout. A missing
    // template, or one without a UiBackground on its root, is an std::runtime_error and leaves
    // nothing behind.
    UiBackground& SpawnBackground(Engine::Transform& parent);
};

}  // namespace Brisendo::Ui
