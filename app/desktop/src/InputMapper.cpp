/*
 * Translates SDL events into pointer presses, releases and moves for the engine, and returns
 * whatever the host itself must act on. Handle sends mouse, touch, Space and pad A through Press
 * and Release, which share one count of held sources, so the engine sees a single pointer. Pausing
 * clears that count and stops input from reaching the engine, while swallowRelease_ hides the
 * release of the click or touch that resumed.
 */
#include <Desktop/InputMapper.h>

#include <algorithm>

namespace Desktop {

// Sizes are kept at 1 or more so that FromWindow never divides by zero.
void InputMapper::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

// Window y grows downwards, so it is flipped before scaling. In an 800 by 600 window with a 1600
// by 1200 drawable, (100, 150) becomes (200, 900).
Engine::Vector2 InputMapper::FromWindow(float x, float y) const {
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, (static_cast<float>(windowHeight_) - y) * sy};
}

Engine::Vector2 InputMapper::FromTouch(float x, float y) const {
    // Touch coordinates are fractions of the window, from its top left.
    return {x * static_cast<float>(pixelWidth_), (1.f - y) * static_cast<float>(pixelHeight_)};
}

void InputMapper::Press(Engine::Vector2 position) {
    position_ = position;
    // Two sources held together (Space while the mouse is down) are one press, released by the last.
    if (held_++ == 0) input_.QueuePointer(true, position_);
}

void InputMapper::Release(Engine::Vector2 position) {
    position_ = position;
    // A release can arrive with nothing counted: Space held through a pause and resume was already
    // let go by TogglePause. Ignoring it keeps the count from going negative.
    if (held_ == 0) return;
    if (--held_ == 0) input_.QueuePointer(false, position_);
}

HostAction InputMapper::TogglePause() {
    paused_ = !paused_;
    if (paused_ && held_ > 0) {
        // Whatever is held is let go as the game stops, so it does not resume with a stuck pointer.
        held_ = 0;
        input_.QueuePointer(false, position_);
    }
    return paused_ ? HostAction::Pause : HostAction::Resume;
}

HostAction InputMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return HostAction::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return HostAction::Quit;
            // SDL sends this for size changes made through its own calls as well as by the user.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return HostAction::Resized;
            return HostAction::None;
        case SDL_KEYDOWN:
            // Auto-repeat would raise held_ again and again against a single key-up, leaving the
            // pointer stuck down, and a held Escape would keep flipping the pause.
            if (event.key.repeat != 0) return HostAction::None;
            if (event.key.keysym.sym == SDLK_ESCAPE) return TogglePause();
            if (event.key.keysym.sym == SDLK_F11) return HostAction::ToggleFullscreen;
            if (event.key.keysym.sym == SDLK_SPACE && !paused_) Press(position_);
            return HostAction::None;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_SPACE && !paused_) Release(position_);
            return HostAction::None;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A && !paused_) Press(position_);
            return HostAction::None;
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A && !paused_) Release(position_);
            return HostAction::None;
        case SDL_MOUSEMOTION:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return HostAction::None;
            // The position is followed even while paused, so a Space or pad tap after resuming
            // lands where the pointer now is; only the engine is not told.
            position_ = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (!paused_) input_.SetPointerPosition(position_);
            return HostAction::None;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return HostAction::None;
            if (paused_) {
                // This press never reaches Press, so held_ stays 0 and the matching release has
                // nothing to undo.
                swallowRelease_ = true;
                return TogglePause();
            }
            Press(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return HostAction::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return HostAction::None;
            // Checked before paused_, so the flag is cleared even if Escape paused the game again
            // while the button was still down.
            if (swallowRelease_) {
                swallowRelease_ = false;
                return HostAction::None;
            }
            if (!paused_) Release(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return HostAction::None;
        case SDL_FINGERDOWN:
            if (paused_) {
                swallowRelease_ = true;
                return TogglePause();
            }
            Press(FromTouch(event.tfinger.x, event.tfinger.y));
            return HostAction::None;
        case SDL_FINGERMOTION:
            position_ = FromTouch(event.tfinger.x, event.tfinger.y);
            if (!paused_) input_.SetPointerPosition(position_);
            return HostAction::None;
        case SDL_FINGERUP:
            // Touch shares the flag with the mouse, since a finger can resume the game too.
            if (swallowRelease_) {
                swallowRelease_ = false;
                return HostAction::None;
            }
            if (!paused_) Release(FromTouch(event.tfinger.x, event.tfinger.y));
            return HostAction::None;
        default:
            return HostAction::None;
    }
}

}  // namespace Desktop
