#pragma once

namespace Engine {
class Runtime;
}

namespace Content {

// The scene the program opens first.
inline constexpr const char* kFirstScene = "Reporter";

// Registers every scene and template of the game with the engine.
void RegisterAll(Engine::Runtime& runtime);

}  // namespace Content
