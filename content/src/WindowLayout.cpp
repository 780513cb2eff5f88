#include "WindowLayout.h"

#include <Engine/Runtime.h>
#include <Engine/Screen.h>

#include <algorithm>
#include <cmath>

namespace Content {
namespace {

constexpr float kDesignWidth = 1080.f;
// The windows' area of a 1080 x 1920 phone above its banner, in design pixels: the results panel
// with the coin counter over it, or the start screen's top bar, character, prompt and upgrade cards.
constexpr float kDesignWindowsHeight = 1660.f;
constexpr float kBannerPoints = 50.f;
constexpr float kPointsPerInch = 163.f;

}  // namespace

float BottomBannerHeight() {
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    const float dpi = screen.dpi;
    if (!std::isfinite(dpi) || dpi <= 0.f) return 0.f;
    // A screen that reports an absurd density must not push the windows off it.
    return std::min(kBannerPoints * dpi / kPointsPerInch, static_cast<float>(std::max(0, screen.height)) / 4.f);
}

float WindowScale() {
    const Engine::Screen& screen = Engine::Runtime::Current().screen();
    const float byWidth = static_cast<float>(screen.width) / kDesignWidth;
    const float byHeight = (static_cast<float>(screen.height) - BottomBannerHeight()) / kDesignWindowsHeight;
    return std::clamp(std::min(byWidth, byHeight), 0.25f, 4.f);
}

}  // namespace Content
