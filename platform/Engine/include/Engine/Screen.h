#pragma once

#include <Engine/Math.h>

namespace Engine {

// The display as the host reports it; a phone host sets the safe area from the notch insets.
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 420.f;
    Rect safeArea{0.f, 0.f, 1080.f, 1920.f};

    void SetSize(int w, int h) {
        width = w;
        height = h;
        safeArea = Rect{0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace Engine
