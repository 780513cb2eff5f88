#pragma once

namespace Engine {
class Button;
class Runtime;
}  // namespace Engine

namespace Inject {
class InjectionBinder;
}

namespace App {

// Between runs, on the start screen, the bot buys an upgrade it can afford with its coins, as a
// player would: it taps the upgrade's button on the screen. This returns the button to tap now (the
// cheapest upgrade the wallet pays for, among the buttons that take a tap and have a next level), or
// null when there is nothing to buy. Upgrades that only a video would pay for are left alone.
Engine::Button* TryBuyUpgrade(Engine::Runtime& runtime, Inject::InjectionBinder& context);

}  // namespace App
