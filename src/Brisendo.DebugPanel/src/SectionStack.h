#pragma once

namespace Engine {
class RectTransform;
}

namespace Brisendo::DebugPanel {

// Lays out the active children of `container` from its top edge down, in child order, each as tall as
// its own rectangle and keeping its horizontal placement, `spacing` apart. Returns the height they
// take. The panel's sections and the option views come from templates of any height, so their places
// are worked out once they exist.
float StackSections(Engine::RectTransform& container, float spacing);

}  // namespace Brisendo::DebugPanel
