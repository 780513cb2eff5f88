#pragma once

#include <cstddef>

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Brisendo::DebugPanel {

// Lays out the active children of `container` from its top edge down, in child order, each as tall as
// its own rectangle and keeping its horizontal placement, `spacing` apart. Returns the height they
// take. The panel's sections and the option views come from templates of any height, so their places
// are worked out once they exist.
float StackSections(Engine::RectTransform& container, float spacing);

// Takes the children of `parent` from index `first` on out of the layout at once (and out of the
// scene at the end of the frame): what a section that failed to build left behind.
void RemoveSectionsFrom(Engine::Transform& parent, std::size_t first);

}  // namespace Brisendo::DebugPanel
