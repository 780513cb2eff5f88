#pragma once

#include <memory>

namespace Brisendo::Core {
class Registry;
}
namespace Engine {
class Runtime;
}

namespace Content {

// The scene the program opens first.
inline constexpr const char* kFirstScene = "Reporter";

// Registers every scene and template of the game with the engine; the application root of the
// "Loader" scene boots from `libraries`.
void RegisterAll(Engine::Runtime& runtime, std::shared_ptr<const Brisendo::Core::Registry> libraries);

}  // namespace Content
