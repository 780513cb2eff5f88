#pragma once

#include <Brisendo.Ui/Window.h>

namespace Game::Proto::Shared {

// Shown while a run lasts; its template holds whatever the run shows over the scene.
class InGameWindow final : public Brisendo::Ui::Window {};

}  // namespace Game::Proto::Shared
