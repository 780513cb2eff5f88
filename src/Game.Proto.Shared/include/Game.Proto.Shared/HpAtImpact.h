#pragma once

namespace Game::Proto::Shared {

// The hit points the character carries into the floors, taken once at its first floor contact.
// Unpacks in this order: auto [character, helmet, speed, total] = balance.GetHpAtImpact(v).
struct HpAtImpact {
    float Character = 0.f;
    float Helmet = 0.f;
    float Speed = 0.f;
    float Total = 0.f;
};

}  // namespace Game::Proto::Shared
