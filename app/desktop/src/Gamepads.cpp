/*
 * Keeps the list of open controllers in step with SDL's device events and plays haptic impacts on
 * every pad in it. The constructor opens the pads already connected and installs a sink that
 * captures this object, so the destructor removes the sink before closing them.
 */
#include "Gamepads.h"

#include <Sdk/Haptics.h>

#include <algorithm>

namespace Desktop {

Gamepads::Gamepads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
        }
    }
    // Impacts come on the main thread (the sink runs on the caller's), where the pads live.
    Sdk::Haptics::SetSink([this](Sdk::HapticImpact impact) { Rumble(impact == Sdk::HapticImpact::Heavy); });
}

Gamepads::~Gamepads() {
    Sdk::Haptics::SetSink({});
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void Gamepads::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            // SDL returns the same pointer for a pad that is already open, so one opened by the
            // constructor is not listed twice.
            if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // A removal carries an instance id, whereas an addition carries a device index.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        if (const auto it = std::find(pads_.begin(), pads_.end(), pad); it != pads_.end()) {
            SDL_GameControllerClose(pad);
            pads_.erase(it);
        }
    }
}

void Gamepads::Rumble(bool heavy) {
    for (SDL_GameController* pad : pads_) {
        if (heavy) {
            SDL_GameControllerRumble(pad, 0xC000, 0xFFFF, 180);
        } else {
            SDL_GameControllerRumble(pad, 0x2000, 0x6000, 60);
        }
    }
}

}  // namespace Desktop
