/*
 * Turns the character's speed into one of four streak effects and plays the effect, sound and
 * vibration of a boost. EnableDisableSpeedParticles looks for the level whose range holds the
 * speed and passes a newly entered one to ShowLevel, which retires the old streak before spawning
 * the next. The level kept in speedParticlesMode_ ties these calls together: while the speed stays
 * in one range, nothing is spawned again. The boost path leaves that state alone.
 */
#include "SpawnEffect.h"

#include <Brisendo.Sounds/ISounds.h>
#include <Brisendo.Sounds/IVibrations.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Game.Proto.One/TheGuyParticles.h>
#include <Inject/InjectionBinder.h>

#include <array>
#include <cmath>
#include <limits>

namespace Game::Proto::One {

namespace {
// None is left out because it has no streak to spawn; the drop below the first threshold is
// handled after the loop over these levels.
constexpr std::array kLevels{SpeedParticlesMode::X1, SpeedParticlesMode::X2, SpeedParticlesMode::X3,
                             SpeedParticlesMode::X4};
}  // namespace

void TheGuyParticles::InjectFrom(Inject::InjectionBinder& binder) {
    View::InjectFrom(binder);
    sounds_ = binder.GetInstance<Brisendo::Sounds::ISounds>();
    vibrations_ = binder.GetInstance<Brisendo::Sounds::IVibrations>();
}

std::pair<float, float> TheGuyParticles::MapModeToRange(SpeedParticlesMode mode) const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    switch (mode) {
        case SpeedParticlesMode::None: return {0.f, speedX1EffectThreshold};
        case SpeedParticlesMode::X1: return {speedX1EffectThreshold, speedX2EffectThreshold};
        case SpeedParticlesMode::X2: return {speedX2EffectThreshold, speedX3EffectThreshold};
        case SpeedParticlesMode::X3: return {speedX3EffectThreshold, speedX4EffectThreshold};
        case SpeedParticlesMode::X4: return {speedX4EffectThreshold, kInfinity};
    }
    return {-1.f, 0.f};
}

bool TheGuyParticles::IsWithinRange(SpeedParticlesMode mode, float speed) const {
    const auto [lower, upper] = MapModeToRange(mode);
    // The upper bound is excluded so that neighbouring levels never share a speed: with thresholds
    // 10 and 20 for X1 and X2, 19.9 is X1 and 20 is X2.
    return lower <= speed && speed < upper;
}

bool TheGuyParticles::ShouldSpawnParticles(SpeedParticlesMode mode, float speed) const {
    return IsWithinRange(mode, speed) && mode != speedParticlesMode_;
}

bool TheGuyParticles::ThresholdsUsable() {
    const float t[] = {speedX1EffectThreshold, speedX2EffectThreshold, speedX3EffectThreshold,
                       speedX4EffectThreshold};
    bool usable = std::isfinite(t[0]) && t[0] >= 0.f;
    // Equal neighbours pass, since they only leave the lower level empty: with X2 and X3 both at
    // 20, X2 covers 20 to below 20, so a speed of 20 goes straight to X3.
    for (int i = 1; i < 4; ++i) usable = usable && std::isfinite(t[i]) && t[i] >= t[i - 1];
    if (!usable && !reportedBadThresholds_) {
        // Overlapping levels would swap streaks every frame; better none at all.
        Engine::Log::Error("TheGuyParticles: the speed thresholds must be finite, not negative and ascending; "
                           "no speed streaks are shown");
        reportedBadThresholds_ = true;
    }
    return usable;
}

void TheGuyParticles::EnableDisableSpeedParticles(float speed) {
    // A speed that is NaN or infinite leaves the current streak and level as they are.
    if (!ThresholdsUsable() || !std::isfinite(speed)) return;
    for (const SpeedParticlesMode level : kLevels) {
        if (ShouldSpawnParticles(level, speed)) ShowLevel(level);
    }
    if (speed < speedX1EffectThreshold && speedParticlesMode_ != SpeedParticlesMode::None) {
        StopParticles();
        speedParticlesMode_ = SpeedParticlesMode::None;
    }
}

void TheGuyParticles::ShowLevel(SpeedParticlesMode mode) {
    StopParticles();
    // X1's effect and anchor are the starting choice, so X1 needs no case of its own below.
    const std::string* effect = &speedX1Effect;
    const Engine::Ref<Engine::SceneObject>* anchor = &speedX1Anchor;
    switch (mode) {
        case SpeedParticlesMode::X2: effect = &speedX2Effect, anchor = &speedX2Anchor; break;
        case SpeedParticlesMode::X3: effect = &speedX3Effect, anchor = &speedX3Anchor; break;
        case SpeedParticlesMode::X4: effect = &speedX4Effect, anchor = &speedX4Anchor; break;
        default: break;
    }
    speedParticles_ = SpawnEffect("TheGuyParticles", *effect, *anchor);
    // The level is taken even without a streak to show, so that a missing effect is not retried
    // (and logged) every frame.
    speedParticlesMode_ = mode;
}

void TheGuyParticles::StopParticles() {
    Engine::SceneObject* streak = speedParticles_.Get();
    if (streak == nullptr) return;
    // Each system in the streak is stopped by this loop, and only its emission ends; the delayed
    // destruction below gives particles already in the air time to finish.
    for (Engine::ParticleSystem* system : streak->GetComponentsInChildren<Engine::ParticleSystem>(true))
        system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmitting);
    Engine::Runtime::Current().Destroy(*streak, kStoppedStreakLifetime);
}

void TheGuyParticles::SpawnBoostFxAndSound() {
    // The spawned object is not kept, so StopParticles has no hold on this effect.
    SpawnEffect("TheGuyParticles", activateJetpackEffect, activateJetpackEffectAnchor);
    // A view whose injection failed has neither service; the character still calls it.
    if (sounds_) sounds_->PlaySound(blast, 1.f, 0.f);
    if (vibrations_) vibrations_->HeavyImpact();
}

}  // namespace Game::Proto::One
