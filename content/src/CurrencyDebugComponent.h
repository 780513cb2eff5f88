#pragma once

namespace Engine {
class Resources;
}

namespace Content {

// The debug panel's control of the coins (found with the other debug components under "DebugPanel").
inline constexpr const char* kCurrencyDebugComponentTemplate = "DebugPanel/CurrencyDebugComponent";

void RegisterCurrencyDebugComponent(Engine::Resources& resources);

}  // namespace Content
