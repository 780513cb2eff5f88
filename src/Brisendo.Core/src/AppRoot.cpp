/*
 * Sets the process-wide engine options, keeps its scene object across scene loads, then creates
 * and starts the AppContext. SetLibraries must come before Start, which dereferences libraries_.
 */
#include <Brisendo.Core/AppRoot.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <stdexcept>

namespace Brisendo::Core {

AppRoot::~AppRoot() = default;

void AppRoot::SetLibraries(std::shared_ptr<const Registry> libraries) {
    if (!libraries) throw std::invalid_argument("The application root needs the program's libraries");
    libraries_ = std::move(libraries);
}

void AppRoot::Start() {
    auto& runtime = Engine::Runtime::Current();
    runtime.application().runInBackground = true;
    runtime.application().targetFrameRate = 60;
    runtime.scenes().DontDestroyOnLoad(sceneObject());
    context_ = std::make_unique<AppContext>(*this, *libraries_);
    // Set before the context starts, so StartSceneLoader objects waking from here on leave the
    // scenes alone.
    Inited = true;
    context_->Start();
}

}  // namespace Brisendo::Core
