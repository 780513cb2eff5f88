#pragma once

#include <SDL.h>

namespace Desktop {

// An SDL2 window with an OpenGL 3.3 core context, current on this thread for the window's life.
// A hidden window still gives a context to render offscreen with. Failing to get either is
// DesktopUnavailable.
class GlWindow {
public:
    GlWindow(int width, int height, bool hidden);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void ToggleFullscreen();
    void Swap() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace Desktop
