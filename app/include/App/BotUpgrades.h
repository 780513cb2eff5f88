#pragma once

namespace Engine {
class Button;
class Runtime;
}  // namespace Engine

namespace Inject {
class InjectionBinder;
}

namespace App {

// Between runs, on the start screen, the bot buys upgrades as a player would: it taps the upgrade's
// button on the screen. This returns the button to tap now (the cheapest next level the coins pay
// for), or null when there is nothing to buy; the bot asks again after each purchase.
Engine::Button* TryBuyUpgrade(Engine::Runtime& runtime, Inject::InjectionBinder& context);

}  // namespace App
