#include <Brisendo.Utils/VersionIndicator.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Text.h>

namespace Brisendo::Utils {

// This program draws plain labels only; an object without one is left as it is.
void VersionIndicator::Awake() {
    if (auto* label = GetComponent<Engine::Text>()) {
        label->SetText(prefix + Engine::Runtime::Current().application().version);
    }
}

}  // namespace Brisendo::Utils
