/*
 * Sends a directly opened scene to the start scene unless AppRoot has already started.
 */
#include <Brisendo.Core/AppRoot.h>
#include <Brisendo.Core/StartSceneLoader.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>

namespace Brisendo::Core {

void StartSceneLoader::Awake() {
    if (AppRoot::Inited) return;
    Engine::Log::Warning("AppRoot has not initialized yet, loading " + defaultSceneToLoad);
    // Single mode replaces the open scenes instead of adding to them.
    Engine::Runtime::Current().scenes().LoadSceneAsync(defaultSceneToLoad, Engine::LoadSceneMode::Single);
}

}  // namespace Brisendo::Core
