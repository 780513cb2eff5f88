#include <AsyncTools/Extensions.h>
#include <Engine/Log.h>
#include <Engine/SceneObject.h>

namespace AsyncTools::Extensions {
namespace {
Engine::Routine RunAfterOneFrame(std::function<void()> action) {
    co_await Engine::NextFrame{};
    if (action) action();
}
}  // namespace

Engine::RoutineHandle ExecuteInNextFrame(Engine::Behaviour& view, std::function<void()> action) {
    // A routine of an inactive object never gets its frame: deactivation is what loses the action.
    if (!view.sceneObject().activeInHierarchy()) {
        Engine::Log::Warning("A routine could not start because the object '" + view.sceneObject().name() +
                             "' is inactive");
        return {};
    }
    return view.StartCoroutine(RunAfterOneFrame(std::move(action)));
}

}  // namespace AsyncTools::Extensions
