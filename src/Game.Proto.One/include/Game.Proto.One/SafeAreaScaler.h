#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Math.h>

#include <cstdint>

namespace Game::Proto::One {

// A device whose safe area a development build imitates on a computer's window.
enum class SimDevice : std::int32_t { None = 0, IPhoneX = 1 };

// Fits its own layout rectangle to the screen's safe area, once, when it is created: the notch and
// the rounded corners stay clear, while a home-indicator strip at the bottom keeps at most
// kMaxBottomInset pixels, so that the layout does not lose a tall band of the screen to it.
class SafeAreaScaler final : public Engine::Behaviour {
public:
    static constexpr float kMaxBottomInset = 40.f;

    // Set in the scene; heeded only where the application runs in an editor.
    SimDevice simulateDevice = SimDevice::None;

    void Awake() override;

    // The safe area with its bottom edge lowered to at most kMaxBottomInset above the screen's
    // bottom; x, width and the top edge are kept.
    static Engine::Rect Crop(Engine::Rect safeArea);
    // The safe area of the device on a screen of the given size (the screen's own for None).
    static Engine::Rect SimulatedSafeArea(SimDevice device, float screenWidth, float screenHeight);
};

}  // namespace Game::Proto::One
