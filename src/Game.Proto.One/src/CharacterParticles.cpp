/*
 * Turns the verdict on a jump into a particle effect and a vibration. CharacterController asks for
 * the two separately, and for a missed jump it calls SpawnFailedParticles directly, without a
 * verdict. Each effect has its own template name and anchor, and all of them go through
 * SpawnParticles.
 */
#include "SpawnEffect.h"

#include <Brisendo.Sounds/IVibrations.h>
#include <Game.Proto.One/CharacterParticles.h>
#include <Inject/InjectionBinder.h>

namespace Game::Proto::One {

using Shared::PerfectionScoreLabel;

void CharacterParticles::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    vibrations_ = binder.GetInstance<Brisendo::Sounds::IVibrations>();
}

void CharacterParticles::SpawnParticlesFromJumpResult(PerfectionScoreLabel label) {
    switch (label) {
        // NoLabel is a jump that was made but earned neither word, so it gets the bad effect, not
        // the one for a missed jump.
        case PerfectionScoreLabel::NoLabel: SpawnBadParticles(); break;
        case PerfectionScoreLabel::Nice: SpawnNiceParticles(); break;
        case PerfectionScoreLabel::Perfect: SpawnPerfectParticles(); break;
    }
}

void CharacterParticles::Vibration(PerfectionScoreLabel label) {
    // A view whose injection failed has no vibrations; the character still calls it.
    if (!vibrations_) return;
    switch (label) {
        case PerfectionScoreLabel::Nice: vibrations_->LightImpact(); break;
        case PerfectionScoreLabel::Perfect: vibrations_->HeavyImpact(); break;
        // A jump without a label shows its particles but stays still in the hand.
        case PerfectionScoreLabel::NoLabel: break;
    }
}

void CharacterParticles::SpawnFailedParticles() { SpawnParticles(failedJumpEffect, failedJumpEffectAnchor); }
void CharacterParticles::SpawnPerfectParticles() { SpawnParticles(perfectJumpEffect, perfectJumpEffectAnchor); }
void CharacterParticles::SpawnNiceParticles() { SpawnParticles(niceJumpEffect, niceJumpEffectAnchor); }
void CharacterParticles::SpawnBadParticles() { SpawnParticles(badJumpEffect, badJumpEffectAnchor); }

// Gives null when the template or the anchor is missing; the callers here ignore the result.
Engine::SceneObject* CharacterParticles::SpawnParticles(const std::string& effect,
                                                        const Engine::Ref<Engine::SceneObject>& anchor) {
    return SpawnEffect("CharacterParticles", effect, anchor);
}

}  // namespace Game::Proto::One
