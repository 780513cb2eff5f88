/*
 * Spawns what a broken floor leaves behind, debris chosen by impact tier and particles that ignore
 * the tier. Both go through one helper, which turns a missing template into std::out_of_range.
 */
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Game.Proto.Shared/BrokenRoofCreator.h>

#include <stdexcept>

namespace Game::Proto::Shared {

Engine::SceneObject& BrokenRoofCreator::CreateBrokenFloor(Engine::Vector3 position, std::int32_t tier) const {
    // The sign is tested before the cast, because -1 as an unsigned index would become huge. With
    // three templates, tiers 0 to 2 pass and 3 throws.
    if (tier < 0 || static_cast<std::size_t>(tier) >= destroyedFloors.size()) {
        throw std::out_of_range("BrokenRoofCreator has no debris template for tier " + std::to_string(tier));
    }
    return Instantiate(destroyedFloors[static_cast<std::size_t>(tier)], position,
                       Engine::FromEulerDegrees({0.f, 90.f, 0.f}));
}

Engine::SceneObject& BrokenRoofCreator::CreateParticles(Engine::Vector3 position, std::int32_t) const {
    return Instantiate(floorDestroyParticles, position, Engine::IdentityRotation());
}

Engine::SceneObject& BrokenRoofCreator::Instantiate(const std::string& path, Engine::Vector3 position,
                                                    Engine::Quaternion rotation) const {
    Engine::SceneObject* made =
        Engine::Runtime::Current().resources().Instantiate(path, position, rotation, nullptr);
    if (made == nullptr) throw std::out_of_range("BrokenRoofCreator: no template \"" + path + "\"");
    return *made;
}

}  // namespace Game::Proto::Shared
