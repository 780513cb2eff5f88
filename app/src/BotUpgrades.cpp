#include <App/BotUpgrades.h>

namespace App {

Engine::Button* TryBuyUpgrade(Engine::Runtime& /*runtime*/, Inject::InjectionBinder& /*context*/) { return nullptr; }

}  // namespace App
