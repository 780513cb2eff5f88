#include <Content/Scenes.h>
#include <Engine/Runtime.h>

namespace Content {

void RegisterLoaderScenes(Engine::Runtime& runtime);
void RegisterGameScenes(Engine::Runtime& runtime);

void RegisterAll(Engine::Runtime& runtime) {
    RegisterLoaderScenes(runtime);
    RegisterGameScenes(runtime);
}

}  // namespace Content
