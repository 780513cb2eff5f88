/*
 * Fits a panel into the screen's safe area by setting its anchors as shares of the screen, once,
 * in Awake. The area is the one the screen reports or, in the editor, a simulated iPhone X; it is
 * cropped at the bottom and clamped to the screen before use.
 */
#include <Engine/Application.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Screen.h>
#include <Engine/Ui/RectTransform.h>
#include <Game.Proto.One/SafeAreaScaler.h>

#include <algorithm>
#include <cmath>

namespace Game::Proto::One {

namespace {

// The iPhone X's safe area in portrait, as shares of its screen.
constexpr Engine::Rect kIPhoneXShare{0.f, 0.04187192f, 1.f, 0.9039409f};

bool Finite(const Engine::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

// Limits the bottom inset and leaves the top edge in place. If kMaxBottomInset were 20, an area
// with y = 34 and height 734 would become y = 20 and height 748, with the top still at 768.
Engine::Rect SafeAreaScaler::Crop(Engine::Rect safeArea) {
    const float bottom = std::min(kMaxBottomInset, safeArea.y);
    safeArea.height += safeArea.y - bottom;
    safeArea.y = bottom;
    return safeArea;
}

// On a 1125 by 2436 screen the iPhone X area starts at about y = 102 and is about 2202 high. Other
// devices get the whole screen.
Engine::Rect SafeAreaScaler::SimulatedSafeArea(SimDevice device, float screenWidth, float screenHeight) {
    if (device != SimDevice::IPhoneX) return {0.f, 0.f, screenWidth, screenHeight};
    return {kIPhoneXShare.x * screenWidth, kIPhoneXShare.y * screenHeight, kIPhoneXShare.width * screenWidth,
            kIPhoneXShare.height * screenHeight};
}

void SafeAreaScaler::Awake() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const Engine::Screen& screen = runtime.screen();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // The shares below divide by these sizes.
    if (screen.width <= 0 || screen.height <= 0) {
        Engine::Log::Error("SafeAreaScaler: the screen has no size; the layout keeps its rectangle");
        return;
    }
    const Engine::Rect safe = runtime.application().isEditor && simulateDevice == SimDevice::IPhoneX
                                  ? SimulatedSafeArea(simulateDevice, width, height)
                                  : screen.safeArea;
    // Checked before the clamp, because std::clamp lets a NaN through.
    if (!Finite(safe)) {
        Engine::Log::Error("SafeAreaScaler: the screen reports a safe area that is not finite; the layout keeps its rectangle");
        return;
    }
    const Engine::Rect area = Crop(safe);
    // A host that reports an area beyond the screen must not push the layout off it.
    const auto share = [](float value, float of) { return std::clamp(value / of, 0.f, 1.f); };
    Engine::RectTransform& panel = Engine::RectTransform::Of(sceneObject());
    panel.SetAnchors({share(area.x, width), share(area.y, height)},
                     {share(area.xMax(), width), share(area.yMax(), height)});
}

}  // namespace Game::Proto::One
