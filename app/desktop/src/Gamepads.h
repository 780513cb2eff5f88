#pragma once

#include <SDL.h>

#include <vector>

namespace Desktop {

// The connected gamepads, opened as they come, and the haptics sink that rumbles them: a light
// impact is a short soft buzz, a heavy one a longer strong one. The sink is taken away before the
// pads close.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Device added and removed events; other events are ignored.
    void Handle(const SDL_Event& event);

private:
    void Rumble(bool heavy);
    std::vector<SDL_GameController*> pads_;
};

}  // namespace Desktop
