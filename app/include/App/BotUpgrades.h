#pragma once

namespace Engine {
class Button;
class Runtime;
}  // namespace Engine

namespace Inject {
class InjectionBinder;
}

namespace App {

// Between runs, on the start screen, the bot buys the upgrade it can afford, as a player would: it
// taps the upgrade's button on the screen. This returns the button to tap now, or null when there is
// nothing to buy. The start screen has no upgrade buttons yet, so today it always answers null and
// the bot goes straight to the start button; once they exist, this is the one place that picks one.
Engine::Button* TryBuyUpgrade(Engine::Runtime& runtime, Inject::InjectionBinder& context);

}  // namespace App
