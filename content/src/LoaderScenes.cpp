#include <Brisendo.Core/AppRoot.h>
#include <Content/Scenes.h>
#include <Engine/Runtime.h>
#include <Game.Flow/LoaderScenes.h>

namespace Content {

void RegisterLoaderScenes(Engine::Runtime& runtime) {
    auto& scenes = runtime.scenes();
    scenes.Register("Reporter", [](Engine::Scene& scene) {
        scene.CreateObject("InitialReporter").AddComponent<Game::Flow::InitialReporter>();
    });
    scenes.Register("Splash", [](Engine::Scene& scene) {
        scene.CreateObject("InitialSplash").AddComponent<Game::Flow::InitialSplash>();
    });
    scenes.Register("Loader", [](Engine::Scene& scene) {
        scene.CreateObject("AppRoot").AddComponent<Brisendo::Core::AppRoot>();
    });
}

}  // namespace Content
