#pragma once

#include <Engine/Behaviour.h>

namespace Game::Proto::One {

// Marks where the effects of an upgrade appear: the upgrade buttons spawn them under the first
// anchor of the loaded scenes.
class UiFxAnchor final : public Engine::Behaviour {};

}  // namespace Game::Proto::One
