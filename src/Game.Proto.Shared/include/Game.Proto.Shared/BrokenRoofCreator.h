#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Game::Proto::Shared {

// Makes what a broken floor leaves behind: a debris piece chosen by how hard the floor was hit, and
// the breaking effect. One per gameplay scene.
class BrokenRoofCreator : public Engine::Behaviour {
public:
    // Set in the scene: template paths of the debris, indexed by impact tier (0, 1, 2 at least), and
    // of the breaking effect.
    std::vector<std::string> destroyedFloors;
    std::string floorDestroyParticles;

    // A debris piece at position, turned a quarter about the vertical axis. A tier without a debris
    // template, or a template that does not exist, is an std::out_of_range naming it.
    Engine::SceneObject& CreateBrokenFloor(Engine::Vector3 position, std::int32_t tier) const;
    // The breaking effect at position, not turned; every tier gets the same one.
    Engine::SceneObject& CreateParticles(Engine::Vector3 position, std::int32_t tier) const;

private:
    Engine::SceneObject& Instantiate(const std::string& path, Engine::Vector3 position,
                                     Engine::Quaternion rotation) const;
};

}  // namespace Game::Proto::Shared
