#pragma once

namespace Engine {
class Resources;
}

namespace Content {

// Pictures of the currencies, drawn in code: the coin the wallet's icon set names, and the icon
// sheet of inline sprites ("<sprite=N>" in texts) whose cell 1 is the coin and cell 4 the icon of any
// other currency (a gem); cell 0 is a star.
inline constexpr const char* kCoinIcon = "UI/Icons/Coin";
inline constexpr const char* kInlineSprites = "UI/Icons/InlineSprites";

// Starts painting them on a thread of their own, so that they are ready when the first scene that
// shows them is built; they are painted once for the process.
void StartPaintingCurrencyIcons();
// Registers them with the resources (again on each call), waiting for the painting (or painting
// them now when nothing started it).
void RegisterCurrencyIcons(Engine::Resources& resources);

}  // namespace Content
