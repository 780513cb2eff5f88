/*
 * Lets the first caller begin and refuses later ones, since TryBegin never clears underWay_.
 */
#include <Engine/Log.h>
#include <Game.Flow/RestartGate.h>

namespace Game::Flow {

bool RestartGate::TryBegin() {
    if (underWay_) {
        Engine::Log::Warning("RestartGame ignored: a restart is already under way");
        return false;
    }
    underWay_ = true;
    return true;
}

}  // namespace Game::Flow
