/*
 * Stacks the sections of a panel from the top down and removes those of a failed build.
 */
#include "SectionStack.h"

#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/RectTransform.h>

#include <vector>

namespace Brisendo::DebugPanel {

float StackSections(Engine::RectTransform& container, float spacing) {
    float top = 0.f;
    bool first = true;
    for (const auto& child : container.sceneObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rect = child->GetComponent<Engine::RectTransform>();
        if (rect == nullptr) continue;
        // Read before the anchors change, because a stretched rectangle's height depends on them;
        // with both vertical anchors at 1, the size delta is the height itself.
        const float height = rect->rect().height;
        if (!first) top += spacing;
        first = false;
        rect->SetAnchors({rect->anchorMin().x, 1.f}, {rect->anchorMax().x, 1.f});
        rect->SetPivot({rect->pivot().x, 1.f});
        rect->SetSizeDelta({rect->sizeDelta().x, height});
        // Heights 30 and 50 with spacing 10 are placed at 0 and -40, and 90 is returned.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -top});
        top += height;
    }
    return top;
}

void RemoveSectionsFrom(Engine::Transform& parent, std::size_t first) {
    // Collected first, so that removal cannot shift the indices being read.
    std::vector<Engine::SceneObject*> added;
    for (std::size_t i = first; i < parent.childCount(); ++i)
        added.push_back(&parent.GetChild(i).sceneObject());
    for (Engine::SceneObject* object : added) {
        // StackSections skips inactive children.
        object->SetActive(false);
        Engine::Destroy(*object);
    }
}

}  // namespace Brisendo::DebugPanel
