#include "SceneParts.h"
#include "SoundContent.h"

#include <Brisendo.Core/AppRoot.h>
#include <Content/Scenes.h>
#include <Engine/Runtime.h>
#include <Engine/Ui/Image.h>
#include <Game.Flow/LoaderScenes.h>
#include <Game.Flow/Splash.h>

namespace Content {

void RegisterLoaderScenes(Engine::Runtime& runtime, std::shared_ptr<const Brisendo::Core::Registry> libraries) {
    auto& scenes = runtime.scenes();
    scenes.Register("Reporter", [](Engine::Scene& scene) {
        scene.CreateObject("InitialReporter").AddComponent<Game::Flow::InitialReporter>();
    });
    scenes.Register("Splash", [](Engine::Scene& scene) {
        scene.CreateObject("InitialSplash").AddComponent<Game::Flow::InitialSplash>();
    });
    scenes.Register("Loader", [libraries](Engine::Scene& scene) {
        scene.CreateObject("AppRoot").AddComponent<Brisendo::Core::AppRoot>().SetLibraries(libraries);
        // The splash lives here because "Splash" is gone long before the splash is removed.
        Engine::SceneObject& splash = AddScreenCanvas(scene, "Splash", 1000);
        splash.AddComponent<Game::Flow::SimpleSplash>();
        auto& cover = AddStretchedChild(splash, "Cover").AddComponent<Engine::Image>();
        cover.SetColor({0.09f, 0.11f, 0.2f, 1.f});
        cover.SetSprite("UI/Splash");
        AddSounds(scene);  // the music plays on across every scene change from here
    });
}

}  // namespace Content
