/*
 * Logs the component types found in the loaded scenes, walking each scene from its roots down
 * through the children.
 */
#include <Brisendo.Core/TestCoreScript.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Inject/TypeName.h>

#include <functional>
#include <typeindex>

namespace Brisendo::Core {

void TestCoreScript::Awake() { Engine::Log::Info("Test script Awake!"); }

void TestCoreScript::Start() {
    // Held in a std::function so that the lambda can call itself by name; the capture by reference
    // stays valid because visit is used only within Start.
    std::function<void(const Engine::SceneObject&)> visit = [&](const Engine::SceneObject& object) {
        for (const auto& component : object.components()) {
            Engine::Log::Info("go on scene: " + Inject::TypeName(std::type_index(typeid(*component))) + " on object " +
                              object.name());
        }
        for (const auto& child : object.children()) visit(*child);
    };
    for (Engine::Scene* scene : Engine::Runtime::Current().scenes().SearchOrder()) {
        for (const auto& root : scene->roots()) visit(*root);
    }
}

}  // namespace Brisendo::Core
