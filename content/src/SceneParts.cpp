/*
 * Creates the objects that UI is laid out in: a root canvas with a given sorting order, and
 * children stretched over their parent.
 */
#include "SceneParts.h"

#include <Engine/Scene.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/RectTransform.h>

namespace Content {

Engine::SceneObject& AddScreenCanvas(Engine::Scene& scene, const std::string& name, int sortingOrder) {
    Engine::SceneObject& object = scene.CreateObject(name);
    Engine::RectTransform::Of(object);
    object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
    return object;
}

Engine::SceneObject& AddStretchedChild(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& child = parent.CreateChild(name);
    auto& rect = Engine::RectTransform::Of(child);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With the anchors on the parent's opposite corners, a zero size delta leaves the child
    // exactly the parent's size.
    rect.SetSizeDelta({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, 0.f});
    return child;
}

}  // namespace Content
