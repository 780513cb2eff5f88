#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Game.Flow/LoaderScenes.h>

namespace Game::Flow {
namespace {

Engine::Routine LoadNextThenUnload(std::string next, Engine::Ref<Engine::Scene> own) {
    co_await Engine::NextFrame();
    auto& scenes = Engine::Runtime::Current().scenes();
    co_await Engine::WaitForOperation(scenes.LoadSceneAsync(next, Engine::LoadSceneMode::Additive));
    if (own) scenes.UnloadSceneAsync(*own);
}

}  // namespace

void LoaderSceneLink::Start() {
    // Hosted by this object, which goes with its scene: the unload request is the routine's last step.
    StartCoroutine(LoadNextThenUnload(NextScene(), Engine::Ref<Engine::Scene>(sceneObject().scene())));
}

}  // namespace Game::Flow
