/*
 * Instantiates the template named by back under the given parent and returns its UiBackground. A
 * missing template or component throws, so a returned reference is always to a real background.
 */
#include <Brisendo.Ui/UiBackground.h>
#include <Brisendo.Ui/UiRoot.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <stdexcept>

namespace Brisendo::Ui {

UiBackground& UiRoot::SpawnBackground(Engine::Transform& parent) {
    Engine::SceneObject* made = Engine::Runtime::Current().resources().Instantiate(back, &parent);
    if (made == nullptr)
        throw std::runtime_error("Can't find background template " + back + " of UiRoot " +
                                 sceneObject().name());
    auto* background = made->GetComponent<UiBackground>();
    if (background == nullptr) {
        // Hidden and destroyed before the throw, so a failed call leaves no stray object under the
        // parent.
        made->SetActive(false);
        Engine::Destroy(*made);
        throw std::runtime_error("Background template " + back + " has no UiBackground");
    }
    return *background;
}

}  // namespace Brisendo::Ui
