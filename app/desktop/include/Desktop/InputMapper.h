#pragma once

#include <Engine/Input.h>
#include <Engine/Math.h>

#include <SDL.h>

namespace Desktop {

// What an SDL event means to the host beyond the pointer input it queues.
enum class HostAction { None, Quit, ToggleFullscreen, Pause, Resume, Resized };

// Turns window events into the engine's pointer input: the left mouse button and touches are the
// pointer, Space and a gamepad's A button are a tap where the pointer is. Escape pauses and resumes;
// while paused the game sees no input at all, and a click resumes without being a tap (its release
// is swallowed too, so no button under it clicks). Positions become screen pixels with the origin at
// the bottom left, scaled from window points to the drawable's pixels.
class InputMapper {
public:
    explicit InputMapper(Engine::Input& input) : input_(input) {}

    // The window's size in points and its drawable's size in pixels.
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    HostAction Handle(const SDL_Event& event);

    bool paused() const { return paused_; }

private:
    Engine::Vector2 FromWindow(float x, float y) const;
    Engine::Vector2 FromTouch(float x, float y) const;
    void Press(Engine::Vector2 position);
    void Release(Engine::Vector2 position);
    HostAction TogglePause();

    Engine::Input& input_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    Engine::Vector2 position_{0.f};
    bool paused_ = false;
    bool swallowRelease_ = false;  // the click that resumed is still held
    int held_ = 0;                 // sources holding the pointer (mouse, key, pad, finger)
};

}  // namespace Desktop
