#pragma once

#include <Engine/Audio/AudioClip.h>
#include <Engine/Object.h>
#include <Engine/SceneObject.h>
#include <Inject/View.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Brisendo::Sounds {
class ISounds;
class IVibrations;
}  // namespace Brisendo::Sounds

namespace Game::Proto::One {

// Which speed streak the character shows now.
enum class SpeedParticlesMode : std::int32_t { None = 0, X1 = 1, X2 = 2, X3 = 3, X4 = 4 };

// The effects around the falling character: a streak for each level of speed and the blast of the
// jetpack when the booster comes on. The character drives it (every frame of the fall, and on the
// frame the booster switches on); it decides nothing about the run.
//
// Each level covers [its threshold, the next one's); a speed equal to a threshold belongs to the
// level above it. Only a change of level spawns a new streak, so a frame spawns at most one; the
// streak it replaces stops emitting and lives out its particles for two seconds.
class TheGuyParticles final : public Inject::View {
public:
    // How long a stopped streak lingers before it is destroyed (game time), so that its particles fade.
    static constexpr double kStoppedStreakLifetime = 2.0;

    // Set in the scene: effect templates (resource paths) and the objects they are spawned under.
    std::string speedX1Effect, speedX2Effect, speedX3Effect, speedX4Effect;
    Engine::Ref<Engine::SceneObject> speedX1Anchor, speedX2Anchor, speedX3Anchor, speedX4Anchor;
    // World units per second from which each level starts: finite, not negative and ascending.
    float speedX1EffectThreshold = 0.f, speedX2EffectThreshold = 0.f, speedX3EffectThreshold = 0.f,
          speedX4EffectThreshold = 0.f;
    std::string activateJetpackEffect;
    Engine::Ref<Engine::SceneObject> activateJetpackEffectAnchor;
    Engine::AudioClipPtr blast;

    // Injected: ISounds, IVibrations.
    void InjectFrom(Inject::InjectionBinder& binder) override;

    // Every frame of the flight, with the magnitude of the character's velocity.
    void EnableDisableSpeedParticles(float speed);
    // On the frame the booster goes from off to on.
    void SpawnBoostFxAndSound();

    // The speeds of a level: lower bound included, upper bound excluded; (-1, 0) for a value that
    // names no level.
    std::pair<float, float> MapModeToRange(SpeedParticlesMode mode) const;
    bool IsWithinRange(SpeedParticlesMode mode, float speed) const;
    bool ShouldSpawnParticles(SpeedParticlesMode mode, float speed) const;
    // The streak shown stops emitting and is destroyed once its particles had time to fade.
    void StopParticles();

    SpeedParticlesMode speedParticlesMode() const { return speedParticlesMode_; }
    // The streak spawned last (it may be dying), or none.
    Engine::SceneObject* speedParticles() const { return speedParticles_.Get(); }

private:
    // False (logged once) when the thresholds could make two levels claim the same speed.
    bool ThresholdsUsable();
    void ShowLevel(SpeedParticlesMode mode);

    std::shared_ptr<Brisendo::Sounds::ISounds> sounds_;
    std::shared_ptr<Brisendo::Sounds::IVibrations> vibrations_;
    Engine::Ref<Engine::SceneObject> speedParticles_;
    SpeedParticlesMode speedParticlesMode_ = SpeedParticlesMode::None;
    bool reportedBadThresholds_ = false;
};

}  // namespace Game::Proto::One
