#include "CurrencyIcons.h"

#include <Brisendo.Core/Registry.h>
#include <Content/Scenes.h>
#include <Engine/Runtime.h>

namespace Content {

void RegisterLoaderScenes(Engine::Runtime& runtime, std::shared_ptr<const Brisendo::Core::Registry> libraries);
void RegisterGameScenes(Engine::Runtime& runtime);

void RegisterAll(Engine::Runtime& runtime, std::shared_ptr<const Brisendo::Core::Registry> libraries) {
    // Painted meanwhile, while the loader's scenes run, for the game's scene to show.
    StartPaintingCurrencyIcons();
    RegisterLoaderScenes(runtime, std::move(libraries));
    RegisterGameScenes(runtime);
}

}  // namespace Content
