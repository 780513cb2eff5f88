#pragma once

namespace Engine {
class Runtime;
class Scene;
}  // namespace Engine

namespace Content {

// The templates the building's floors leave when they break: debris by impact tier and the effect.
void RegisterBuildingTemplates(Engine::Runtime& runtime);
// The building of "Game_One": the floors under the roof, the markers of the run on the roof, the
// tutorial volumes and the views that show the run's floors and fuel.
void BuildGameOneBuilding(Engine::Scene& scene);

}  // namespace Content
